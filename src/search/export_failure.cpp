// The note of an export that could not be written. The "place" is the folder of the export
// file, converted to the ANSI text the status bar draws.
#include "search/export_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "state/redraw.h"
#include "state/status_note.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

// The folder part of exportPath, or all of it without one, in the ANSI code page.
void exportPlace(char* place, int capacity)
{
    const wchar_t* path = viewer().document.exportPath;
    size_t length = wideLength(path, PathCapacity);
    size_t folder = folderPartLength(path, length, isPathSeparator);
    int count = static_cast<int>(folder > 0 ? folder : length);
    std::memset(place, 0, static_cast<size_t>(capacity));
    if (count > 0)
        WideCharToMultiByte(CP_ACP, 0, path, count, place, capacity - 1, nullptr, nullptr);
}

} // namespace

void exportFailureNote(char* note, size_t capacity, const char* place, const char* reason,
                       int32_t columns)
{
    char suffix[StatusNoteCapacity] = {};
    if (reason[0] != '\0')
        std::snprintf(suffix, sizeof suffix, " (%s)", reason);
    fitNote(note, capacity, "export not written: ", place, suffix, columns);
}

const char* exportFailureReason(int error)
{
    if (error == 0)
        return "";
    if (error == ENOSPC)
        return "disk full";
    return std::strerror(error);
}

void reportExportFailure(int error)
{
    char place[PathCapacity] = {};
    exportPlace(place, PathCapacity);
    char note[StatusNoteCapacity] = {};
    exportFailureNote(note, sizeof note, place, exportFailureReason(error), statusNoteRoom());
    ViewerState& s = viewer();
    s.search.exportFlash = false;
    showStatusNote(note);
    requestRedraw();
}
