// Opening the shown file: the renaming after a drop, and the opening and measuring of the
// file with 64-bit offsets.
// "Measuring" is the seek to the end and the position read there.
#include "document/document_opening.h"

#include "document/shared_open.h"
#include "document/text_detection.h"
#include "document/title.h"
#include "paging/line_counting.h"
#include "paging/page_loader.h"
#include "paging/page_moves.h"
#include "search/filter_view.h"
#include "state/redraw.h"
#include "state/status_note.h"
#include "state/viewer_state.h"

namespace
{

constexpr uint64_t FailedPosition = ~0ull; // what the position query returns on failure

void renameAfterDrop()
{
    makeTitle();
    SetWindowTextW(viewer().mainWindow, viewer().document.windowTitle);
}

// Opens documentPath and measures it; false when it cannot be opened.
bool openAndMeasure()
{
    DocumentState& document = viewer().document;
    document.sizeUnknown = false;
    closeDocument();
    // F8's choice was for the file shown before.
    useEncoding(TextEncoding::Windows1252, false);
    if (!openShownFile())
        return false;
    measureShownFile();
    detectTextEncoding();
    return true;
}

// What the system says of a path that does not open: nothing there, a folder, or a file the
// user may not read.
const char* reasonNotOpened(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ": no such file";
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return ": it is a folder";
    return ": access denied";
}

} // namespace

void noteCannotOpen(const wchar_t* path)
{
    if (path[0] == L'\0')
        return;
    char shown[PathCapacity] = {};
    WideCharToMultiByte(CP_ACP, 0, path, -1, shown, PathCapacity - 1, nullptr, nullptr);
    char note[StatusNoteCapacity] = {};
    fitNote(note, sizeof note, "cannot open ", shown, reasonNotOpened(path), statusNoteRoom());
    showStatusNote(note);
    requestRedraw();
}

// A file whose size cannot be measured (a pipe, a terminal) shows as an empty page with the
// size note: an assumed size would let the moves step to offsets outside the file.
SizeReading sizeReading(long long endPosition)
{
    if (static_cast<uint64_t>(endPosition) != FailedPosition)
        return {static_cast<FileOffset>(endPosition), false, 0};
    return {0, true, (FailedPosition - 1) / (FailedPosition / 100)};
}

void measureShownFile()
{
    DocumentState& document = viewer().document;
    _fseeki64(document.file, 0, SEEK_END);
    SizeReading size = sizeReading(_ftelli64(document.file));
    document.fileSize = size.fileSize;
    document.sizeUnknown = size.sizeUnknown;
    if (size.sizeUnknown)
        document.unknownSizeHundredths = size.unknownSizeHundredths;
}

void closeDocument()
{
    DocumentState& document = viewer().document;
    if (document.file != nullptr)
        fclose(document.file);
    document.file = nullptr;
}

bool openShownFile()
{
    DocumentState& document = viewer().document;
    document.file = openSharedForReading(document.documentPath);
    return document.file != nullptr;
}

void openDocument()
{
    if (viewer().document.dropOpening)
        renameAfterDrop();
    const bool opened = openAndMeasure();
    startLineCount();
    if (!opened) {
        noteCannotOpen(viewer().document.documentPath);
        return;
    }
    applyPercentJumpsRule();
}

void reopenDocument()
{
    ViewerState& s = viewer();
    openDocument();
    // Cleared in a maximised window too: rows below the end of a shorter file must not show,
    // or be exported, as lines of the new one.
    clearShownRows();
    s.page.loadMode = LoadMode::Reload;
    restartFilter();
    requestRedraw();
}

void resetPositions()
{
    ViewerState& s = viewer();
    s.page.pageStart = 0;
    s.layout.columnOffset = 0;
    s.page.secondRowStart = 0;
    s.page.backAnchor = 0;
    s.page.pageEnd = 0;
    s.document.sizeUnknown = false;
}
