// The work the message loop runs in slices while no message waits: a find, the filter's
// gathering and the whole-file export, and what ends them when the user moves on.
#pragma once

// Whether a slice of some work is due.
bool backgroundWorkPending();

// One slice of the find, else of the export and the gathering in turn.
void runBackgroundSlice();

// A move of the page or its columns, a new search text, another file or quitting: the find
// and the whole-file export end (the gathering is replaced by the move's own).
void endScansOfMovedPage();
