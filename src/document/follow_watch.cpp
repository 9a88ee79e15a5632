// The follow mode's folder watch: the folder opened for its notices, ReadDirectoryChangesW
// asked again at each completion, and the completion routine that posts what came to the
// window. The routine runs only in the loop's alertable wait, on the one thread.
#include "document/follow_watch.h"

#include "document/follow_wake.h"
#include "state/redraw.h"
#include "state/status_note.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

constexpr DWORD NoticeKinds = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE |
                              FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_ATTRIBUTES;

void showReasonOnce(const char* reason)
{
    FollowState& follow = viewer().follow;
    if (follow.noticeNoteShown)
        return;
    follow.noticeNoteShown = true;
    showStatusNote(reason);
    requestRedraw();
}

const wchar_t* shownFileName()
{
    const wchar_t* path = viewer().document.documentPath;
    return path + folderPartLength(path, wideLength(path, PathCapacity), isPathSeparator);
}

void CALLBACK noticesCame(DWORD error, DWORD bytes, LPOVERLAPPED overlapped);

bool askForNotices()
{
    FollowState& follow = viewer().follow;
    return ReadDirectoryChangesW(follow.watchedFolder, follow.notices, sizeof follow.notices, FALSE,
                                 NoticeKinds, nullptr, &follow.noticeRead, noticesCame) != FALSE;
}

void endWatch()
{
    FollowState& follow = viewer().follow;
    if (follow.watchedFolder != nullptr)
        CloseHandle(follow.watchedFolder);
    follow.watchedFolder = nullptr;
    follow.noticesWork = false;
}

// The records are read here, while the buffer holds them; the next read is asked for at once
// so that nothing written meanwhile goes unnoticed.
void CALLBACK noticesCame(DWORD error, DWORD bytes, LPOVERLAPPED overlapped)
{
    ViewerState& s = viewer();
    // An abandoned read, or one of a watch that has already ended.
    if (error == ERROR_OPERATION_ABORTED || overlapped != &s.follow.noticeRead ||
        s.follow.watchedFolder == nullptr)
        return;
    WakeCause cause = causeOfNotices(error, s.follow.notices, bytes, shownFileName());
    if (cause != WakeCause::WatchFailed && !askForNotices())
        cause = WakeCause::WatchFailed;
    if (cause == WakeCause::WatchFailed) {
        endWatch();
        showReasonOnce("follow polls every 250 ms: change notices stopped");
    }
    if (cause != WakeCause::OtherNotice)
        PostMessageW(s.mainWindow, FollowNoticeMessage, static_cast<WPARAM>(cause), 0);
}

// The folder part of documentPath; "." for a bare name.
void folderOfShownFile(wchar_t* folder)
{
    const wchar_t* path = viewer().document.documentPath;
    const size_t length = folderPartLength(path, wideLength(path, PathCapacity), isPathSeparator);
    if (length == 0) {
        copyWide(folder, PathCapacity, L".");
        return;
    }
    copyWide(folder, length + 1, path);
}

} // namespace

WakeSources wakeSources()
{
    wchar_t value[16] = {};
    const DWORD length = GetEnvironmentVariableW(L"TAVRUNE_FOLLOW_WAKE", value, 16);
    if (length == 0 || length >= 16)
        return WakeSources::Both;
    if (std::wcscmp(value, L"poll") == 0)
        return WakeSources::PollOnly;
    if (std::wcscmp(value, L"notices") == 0)
        return WakeSources::NoticesOnly;
    return WakeSources::Both;
}

void startWatching()
{
    stopWatching();
    if (wakeSources() == WakeSources::PollOnly) {
        showReasonOnce("follow polls every 250 ms: change notices off");
        return;
    }
    wchar_t folder[PathCapacity] = {};
    folderOfShownFile(folder);
    FollowState& follow = viewer().follow;
    HANDLE handle = CreateFileW(
        folder, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        showReasonOnce("follow polls every 250 ms: the folder cannot be watched");
        return;
    }
    follow.watchedFolder = handle;
    if (!askForNotices()) {
        endWatch();
        showReasonOnce("follow polls every 250 ms: no change notices here");
        return;
    }
    follow.noticesWork = true;
}

void stopWatching()
{
    endWatch();
}

bool watching()
{
    return viewer().follow.watchedFolder != nullptr;
}
