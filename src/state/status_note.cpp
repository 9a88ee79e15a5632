// The status note's one text in the viewer's state: set, cleared at the next key-down, read by
// the status bar.
#include "state/status_note.h"

#include <cstring>

#include "state/viewer_state.h"

void showStatusNote(const char* text)
{
    char* note = viewer().statusNote;
    std::strncpy(note, text, StatusNoteCapacity - 1);
    note[StatusNoteCapacity - 1] = '\0';
}

bool clearStatusNote()
{
    char* note = viewer().statusNote;
    bool shown = note[0] != '\0';
    note[0] = '\0';
    return shown;
}

const char* statusNote()
{
    return viewer().statusNote;
}
