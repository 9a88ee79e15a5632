// The gathering of a filtered page, run in slices between messages as the find is: one read
// of FilterBufferBytes per step, the pure block scan (filter_scan.h) over it, the page's rows
// (FilterState.rowStarts) updated as rows are found and a redraw asked for, so the rows found
// so far show while the rest is looked for. A slice driver over blocks, so the scan of blocks
// could be spread over several workers later.
#pragma once

#include "state/viewer_state.h"

bool filterGathering();

// Empties the page and fills it from `from`, a row start (or, with originNeeded, a byte
// position: rows start at the next line's start). When the file ends before the page is full,
// the rows above it are gathered to fill it.
void startFilterFill(FileOffset from, bool originNeeded);

// Steps the page down by `rows` rows found below it (filling it first when it is not full);
// quietEnd: reaching the file's end is not reported (follow).
void startFilterDown(int32_t rows, bool quietEnd);

// Steps the page up by `rows` rows found above its first row (above afterLast when empty).
void startFilterUp(int32_t rows);

// Each start above runs the first slice at once: rows near the page show without a wait.

// One bounded piece of the gathering: at most 8 ms or 128 reads. Reports "no more rows match"
// only once the scan has read up to the file's end (or its start) in that direction.
void runFilterSlice();

// Ends the gathering; the rows found so far stay shown.
void endFilterGathering();

// Forgets the filtered pages seen (a new text, a drop, F1, truncation, reopening).
void forgetFilterPages();

// The first row of the page above the one starting at `first`, when seen before; false else.
bool seenPageAbove(FileOffset first, FileOffset& above);

extern const char NoMoreBelowNote[];
extern const char NoMoreAboveNote[];
