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

const char NotePrefix[] = "export not written: ";
const char CutMark[] = "...";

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

void exportFailureNote(char* note, size_t capacity, const char* place, const char* reason)
{
    if (capacity == 0)
        return;
    note[0] = '\0';
    size_t prefix = sizeof NotePrefix - 1;
    if (capacity <= prefix)
        return;
    std::memcpy(note, NotePrefix, prefix + 1);
    char suffix[StatusNoteCapacity] = {};
    if (reason[0] != '\0')
        std::snprintf(suffix, sizeof suffix, " (%s)", reason);
    const size_t suffixLength = std::strlen(suffix);
    if (capacity - 1 - prefix < suffixLength)
        suffix[0] = '\0';
    size_t room = capacity - 1 - prefix - std::strlen(suffix);
    size_t length = std::strlen(place);
    if (length <= room) {
        std::memcpy(note + prefix, place, length + 1);
    } else if (size_t mark = sizeof CutMark - 1; room >= mark) {
        std::memcpy(note + prefix, CutMark, mark);
        std::memcpy(note + prefix + mark, place + length - (room - mark), room - mark + 1);
    }
    std::strncat(note, suffix, capacity - 1 - std::strlen(note));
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
    exportFailureNote(note, sizeof note, place, exportFailureReason(error));
    ViewerState& s = viewer();
    s.search.exportFlash = false;
    showStatusNote(note);
    requestRedraw();
}
