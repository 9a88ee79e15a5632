// A short note in the status bar that lasts until the next key-down: the outcome of a
// find, an export that could not be written. One note at a time; a new one replaces it.
#pragma once

constexpr int StatusNoteCapacity = 64; // characters of a note with its NUL

// Shows text (cut to StatusNoteCapacity - 1 characters) from the next paint on.
// Leaves the redraw to the caller.
void showStatusNote(const char* text);

// Ends the note; true when one was shown, so the caller knows a redraw is due.
bool clearStatusNote();

// The note shown, empty when none.
const char* statusNote();
