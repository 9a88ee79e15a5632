// The follow mode: the F5 switch, the wake-ups that look at the file (a change notice, the
// frame after one, the poll's timer), and the moves each kind of change asks for. Reads and
// writes FollowState, the document's file and size, the page.
#include "document/follow.h"

#include <cstring>

#include "document/document_opening.h"
#include "document/follow_change.h"
#include "document/follow_wake.h"
#include "document/follow_watch.h"
#include "document/shared_open.h"
#include "document/text_detection.h"
#include "paging/line_counting.h"
#include "paging/line_steps.h"
#include "paging/page_loader.h"
#include "paging/page_moves.h"
#include "search/background_work.h"
#include "search/filter_view.h"
#include "state/redraw.h"
#include "state/status_note.h"
#include "state/utf8_decoding.h"
#include "state/viewer_state.h"

namespace
{

constexpr const char* VanishedNote = " was deleted; showing what was read";

bool mayLook()
{
    const ViewerState& s = viewer();
    return s.follow.on && !s.help.helpShown && !s.search.exportFlash && !s.document.sizeUnknown &&
           !s.input.busy;
}

// New content from its start: the first page read afresh, then the end of the file.
void showNewContentAtEnd()
{
    ViewerState& s = viewer();
    s.layout.percentJumps = true;
    applyPercentJumpsRule();
    s.page.widestRow = static_cast<uint64_t>(s.layout.columnCount);
    s.page.pageBytes = 0;
    clearShownRows();
    s.page.loadMode = LoadMode::Reload;
    loadPage();
    s.page.loadMode = LoadMode::Current;
    viewGoToEnd();
    requestRedraw();
}

// The page that showed the old end moves to the new one. A growth of at most the page's own
// bytes is met by stepping down from the page (a few page loads); more, or more lines than
// a page of steps reaches, by the jump to the end, whose cost does not depend on the growth.
void keepToTheEnd(FileOffset oldSize)
{
    ViewerState& s = viewer();
    const FileOffset start = s.page.pageStart;
    if (start <= oldSize && s.document.fileSize - oldSize <= oldSize - start) {
        s.page.loadMode = LoadMode::Reload;
        loadPage();
        s.page.loadMode = LoadMode::Current;
        s.input.batchScroll = true;
        backFill();
        s.input.batchScroll = false;
    }
    if (s.page.pageEnd < s.document.fileSize)
        goToEnd();
}

void takeGrowth(FileOffset size)
{
    ViewerState& s = viewer();
    const FileOffset oldSize = s.document.fileSize;
    const bool showedEnd = s.page.pageEnd >= oldSize;
    s.document.fileSize = size;
    s.layout.percentJumps = percentJumpsAllowed(size, s.layout.rowCount, s.layout.lineLimit);
    // The encoding is told by the first bytes; while they were still being written, tell again.
    if (oldSize < static_cast<FileOffset>(Utf8SampleBytes))
        detectTextEncoding();
    if (filterShown())
        filterTakeGrowth();
    else if (showedEnd)
        keepToTheEnd(oldSize);
    requestRedraw();
}

// Opens the file the path names now and shows it from its start; the open one stays shown
// until that succeeds. A truncated file is opened afresh too: the old stream may still buffer
// bytes that are no longer in the file.
void reopenAtPath()
{
    DocumentState& document = viewer().document;
    FILE* fresh = openSharedForReading(document.documentPath);
    if (fresh == nullptr)
        return;
    // A running find's or export's offsets belong to the content that is gone.
    endScansOfMovedPage();
    closeDocument();
    document.file = fresh;
    resetPositions();
    measureShownFile();
    startLineCount();
    detectTextEncoding();
    restartFilter();
    showNewContentAtEnd();
}

// The first look that finds the name naming nothing says so, once, until the next key; a
// name that comes back (a rotation's new file) takes the note away again.
void noteVanishing(bool vanished)
{
    ViewerState& s = viewer();
    if (vanished == s.follow.vanished)
        return;
    s.follow.vanished = vanished;
    if (!vanished) {
        if (std::strstr(statusNote(), VanishedNote) != nullptr && clearStatusNote())
            requestRedraw();
        return;
    }
    char name[NameCapacity] = {};
    WideCharToMultiByte(CP_ACP, 0, s.document.documentName, -1, name, NameCapacity - 1, nullptr,
                        nullptr);
    char note[StatusNoteCapacity] = {};
    fitNote(note, sizeof note, "", name, VanishedNote, statusNoteRoom());
    showStatusNote(note);
    requestRedraw();
}

// One look at the file; whether it found a change to show.
bool look()
{
    const DocumentState& document = viewer().document;
    FileIdentity held = identityOfOpenFile(document.file);
    FileIdentity named = identityOfPath(document.documentPath);
    const FileChange change = fileChange(held, named, document.fileSize);
    noteVanishing(change == FileChange::Vanished);
    switch (change) {
    case FileChange::Grown:
        takeGrowth(held.size);
        return true;
    case FileChange::Truncated:
    case FileChange::Replaced:
        reopenAtPath();
        return true;
    case FileChange::Unchanged:
    case FileChange::Vanished:
        break;
    }
    return false;
}

// The poll's timer runs at the period the wake-up rule gives now, unless the test switch
// leaves the notices alone to wake the follow mode.
void setPollTimer(uint32_t period)
{
    ViewerState& s = viewer();
    if (s.follow.pollMilliseconds == period || s.follow.pollOff)
        return;
    s.follow.pollMilliseconds = period;
    SetTimer(s.mainWindow, FollowTimer, period, nullptr);
}

// A look when one may be taken, with what the wake-up rule reads afterwards: its time,
// whether it found a change, and whether notices kept up with that change.
void lookAndRetime(WakeCause woke)
{
    ViewerState& s = viewer();
    if (!mayLook())
        return;
    // This look covers the notices a frame timer was waiting for.
    if (s.follow.lookWaiting) {
        KillTimer(s.mainWindow, FollowFrameTimer);
        s.follow.lookWaiting = false;
    }
    const uint64_t now = GetTickCount64();
    s.follow.lastLook = now;
    const bool changed = look();
    if (changed)
        s.follow.lastChange = now;
    s.follow.noticesKeepUp = noticesKeepUp(s.follow.noticesKeepUp, woke, changed);
    setPollTimer(
        pollPeriod(s.follow.noticesWork && s.follow.noticesKeepUp, now, s.follow.lastChange));
}

void wake(WakeCause cause)
{
    ViewerState& s = viewer();
    const Wake wake = wakeFor(cause, WakeClock{GetTickCount64(), s.follow.lastLook});
    if (wake.lookNow) {
        lookAndRetime(cause);
    } else if (wake.lookInMs != 0 && !s.follow.lookWaiting) {
        // Notices until the frame's end merge into the one look it ends with.
        s.follow.lookWaiting = true;
        SetTimer(s.mainWindow, FollowFrameTimer, wake.lookInMs, nullptr);
    }
}

} // namespace

void toggleFollow()
{
    ViewerState& s = viewer();
    if (s.follow.keyDown || s.help.helpShown || s.document.readmeAtStart)
        return;
    s.follow.keyDown = true;
    s.follow.on = !s.follow.on;
    if (s.follow.on) {
        startWatching();
        s.follow.pollMilliseconds = 0;
        s.follow.lastChange = GetTickCount64();
        s.follow.noticesKeepUp = true;
        s.follow.pollOff = wakeSources() == WakeSources::NoticesOnly;
        setPollTimer(FollowPollMilliseconds);
        lookAndRetime(WakeCause::Asked);
        viewGoToEnd();
    } else {
        stopWatching();
        KillTimer(s.mainWindow, FollowTimer);
        KillTimer(s.mainWindow, FollowFrameTimer);
        s.follow.lookWaiting = false;
    }
    requestRedraw();
}

void releaseFollowKey()
{
    viewer().follow.keyDown = false;
}

void onFollowTimer()
{
    if (viewer().follow.on)
        wake(WakeCause::Tick);
}

void onFollowFrameTimer()
{
    ViewerState& s = viewer();
    KillTimer(s.mainWindow, FollowFrameTimer);
    s.follow.lookWaiting = false;
    if (s.follow.on)
        wake(WakeCause::FileNotice);
}

void onFollowNotice(WPARAM cause)
{
    if (viewer().follow.on && cause <= static_cast<WPARAM>(WakeCause::Tick))
        wake(static_cast<WakeCause>(cause));
}

void lookAfterFlash()
{
    if (viewer().follow.on)
        lookAndRetime(WakeCause::Asked);
}

void followNewDocument()
{
    if (viewer().follow.on)
        startWatching();
}

void resumeFollowing(bool pageWasAtEnd)
{
    if (viewer().follow.on && pageWasAtEnd)
        viewGoToEnd();
}
