// A short note in the status bar that lasts until the next key-down: the outcome of a
// find or an export, a file that cannot be opened. One note at a time; a new one replaces it.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int StatusNoteCapacity = 64; // characters of a note with its NUL

// Shows text (cut to StatusNoteCapacity - 1 characters) from the next paint on.
// Leaves the redraw to the caller.
void showStatusNote(const char* text);

// prefix, middle and suffix as one note of at most `columns` characters (and capacity - 1),
// into note (pure): when it is longer, the middle (a path) keeps its start and its end
// around "...", so the name of a file and the top of its folder both stay in view; when even
// that cannot fit, the text is cut at the end.
void fitNote(char* note, size_t capacity, const char* prefix, const char* middle,
             const char* suffix, int32_t columns);

// The columns a note that showed now would have, so a long one can be fitted to them. The
// status bar's layout decides them: the rule's one home is display/status_bar.cpp, which
// defines this; it is declared here so that a folder below the display (the export's note in
// search) can fit its note too.
int32_t statusNoteRoom();

// Ends the note; true when one was shown, so the caller knows a redraw is due.
bool clearStatusNote();

// The note shown, empty when none.
const char* statusNote();
