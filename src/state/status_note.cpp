// The status note's one text in the viewer's state: set, fitted to the columns a caller has
// for it, cleared at the next key-down, read by the status bar.
#include "state/status_note.h"

#include <algorithm>
#include <cstring>

#include "state/viewer_state.h"

void showStatusNote(const char* text)
{
    char* note = viewer().statusNote;
    std::strncpy(note, text, StatusNoteCapacity - 1);
    // strncpy adds no NUL when text has 63 characters or more.
    note[StatusNoteCapacity - 1] = '\0';
}

void fitNote(char* note, size_t capacity, const char* prefix, const char* middle,
             const char* suffix, int32_t columns)
{
    if (capacity == 0)
        return;
    const size_t room = std::min(capacity - 1, static_cast<size_t>(columns > 0 ? columns : 0));
    const size_t prefixLength = std::strlen(prefix);
    const size_t middleLength = std::strlen(middle);
    const size_t suffixLength = std::strlen(suffix);
    constexpr char Ellipsis[] = "...";
    constexpr size_t EllipsisLength = sizeof Ellipsis - 1;
    size_t length = 0;
    const auto put = [&](const char* text, size_t count) {
        const size_t taken = std::min(count, room - length);
        std::memcpy(note + length, text, taken);
        length += taken;
    };
    const size_t whole = prefixLength + middleLength + suffixLength;
    const size_t around = prefixLength + suffixLength + EllipsisLength;
    if (whole <= room || around + 2 > room) {
        put(prefix, prefixLength);
        put(middle, middleLength);
        put(suffix, suffixLength);
    } else {
        // The end of a path names the file: it gets the larger half of what is left.
        const size_t kept = room - around;
        const size_t head = kept / 2;
        put(prefix, prefixLength);
        put(middle, head);
        put(Ellipsis, EllipsisLength);
        put(middle + middleLength - (kept - head), kept - head);
        put(suffix, suffixLength);
    }
    note[length] = '\0';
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
