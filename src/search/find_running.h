// A find through the whole file, run in slices between messages so the window stays alive.
// It looks from the page's first row: forward for the first hit in a later row, backward for
// the last hit in an earlier one, by the rows the page loader would store.
#pragma once

#include "state/viewer_state.h"

bool findRunning();

// Starts a find in a direction from pageStart with the search text; its slices do the work.
// An empty search text, or one that is not a valid expression in regex mode, does nothing;
// no file, an empty file or a text no row can hold show "not found" at once.
void startFind(FindDirection direction);

// One bounded piece of the running find: reads until the slice's time or reads are used up,
// the page lands on the hit, or the range is covered ("not found"). Keeps the progress text
// and asks for a redraw when it changes.
void runFindSlice();

// Ends a running find; the page stays where it is and the note "find stopped" tells so until
// the next key.
void endFind();
