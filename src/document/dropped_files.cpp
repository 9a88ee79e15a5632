// A file dropped on the window replaces the shown one: the page starts at the top, the
// title and the export file follow it, the search text and the cursor row stay. A dropped
// folder opens nothing and says so.
#include "document/dropped_files.h"

#include "document/follow.h"

#include "document/document_opening.h"
#include "search/export_file.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

// documentPath from the dropped path in commandPath. A path too long for it is not cut, as the
// cut path could name another file: nothing opens, and the title names the dropped file.
void takeDroppedPath()
{
    DocumentState& document = viewer().document;
    const size_t length = wideLength(document.commandPath, CommandCapacity);
    if (length < PathCapacity) {
        copyWide(document.documentPath, PathCapacity, document.commandPath);
        return;
    }
    const size_t folder = folderPartLength(document.commandPath, length, isPathSeparator);
    copyWide(document.documentName, NameCapacity, document.commandPath + folder);
    document.documentPath[0] = L'\0';
}

bool namesFolder(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

void openDroppedFile(const wchar_t* path)
{
    ViewerState& s = viewer();
    // A folder is no log to show: the shown file stays, and the status bar says why.
    if (namesFolder(path)) {
        noteCannotOpen(path);
        return;
    }
    copyWide(s.document.commandPath, CommandCapacity, path);
    takeDroppedPath();
    s.input.busy = true;
    closeDocument();
    s.document.dropOpening = true;
    s.document.configDone = true;
    resetPositions();
    s.layout.percentJumps = true;
    s.document.readmeAtStart = false;
    s.help.helpShown = false;
    s.search.exportHeaderWritten = false;
    makeExportPath();
    reopenDocument();
    followNewDocument();
    s.document.dropOpening = false;
    s.input.busy = false;
}

// The path is read whole, up to the command line's capacity, so that one too long to open is
// told from one that fits.
void onDropFiles(HDROP drop)
{
    wchar_t* path = viewer().document.commandPath;
    UINT length = DragQueryFileW(drop, 0, path, CommandCapacity);
    DragFinish(drop);
    if (length == 0)
        return;
    openDroppedFile(path);
}
