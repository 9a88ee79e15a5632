// A file dropped on the window replaces the shown one: the page starts at the top, the
// title and the export file follow it, the search text and the cursor row stay.
#include "document/dropped_files.h"

#include "document/document_opening.h"
#include "search/export_file.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

constexpr UINT DroppedPathCapacity = 1024; // characters of a dropped path, NUL included

} // namespace

void openDroppedFile(const wchar_t* path)
{
    ViewerState& s = viewer();
    copyWide(s.document.commandPath, DroppedPathCapacity, path);
    copyWide(s.document.documentPath, PathCapacity, s.document.commandPath);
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
    s.document.dropOpening = false;
    s.input.busy = false;
}

void onDropFiles(HDROP drop)
{
    wchar_t path[DroppedPathCapacity] = {};
    UINT length = DragQueryFileW(drop, 0, path, DroppedPathCapacity);
    DragFinish(drop);
    if (length == 0)
        return;
    openDroppedFile(path);
}
