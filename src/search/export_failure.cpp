// The note of an export that could not be written. The "place" is the folder of the export
// file, converted to the ANSI text the status bar draws.
#include "search/export_failure.h"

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

void exportFailureNote(char* note, size_t capacity, const char* place)
{
    if (capacity == 0)
        return;
    note[0] = '\0';
    size_t prefix = sizeof NotePrefix - 1;
    if (capacity <= prefix)
        return;
    std::memcpy(note, NotePrefix, prefix + 1);
    size_t room = capacity - 1 - prefix;
    size_t length = std::strlen(place);
    if (length <= room) {
        std::memcpy(note + prefix, place, length + 1);
        return;
    }
    size_t mark = sizeof CutMark - 1;
    if (room < mark) {
        note[prefix] = '\0';
        return;
    }
    std::memcpy(note + prefix, CutMark, mark);
    std::memcpy(note + prefix + mark, place + length - (room - mark), room - mark + 1);
}

void reportExportFailure()
{
    char place[PathCapacity] = {};
    exportPlace(place, PathCapacity);
    char note[StatusNoteCapacity] = {};
    exportFailureNote(note, sizeof note, place);
    ViewerState& s = viewer();
    s.search.exportFlash = false;
    showStatusNote(note);
    requestRedraw();
}
