// The work the message loop runs in slices while no message waits: a find, the filter's
// gathering, the whole-file export and the line count, and what ends the first three when the
// user moves on.
#pragma once

// Whether a slice of some work is due.
bool backgroundWorkPending();

// One slice of the find, else of the export and the gathering in turn, else of the line count.
void runBackgroundSlice();

// A move of the page or its columns, a new search text, another file or quitting: the find
// and the whole-file export end (the gathering is replaced by the move's own).
void endScansOfMovedPage();
