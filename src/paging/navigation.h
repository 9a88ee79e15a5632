// Moving the page by line, page, fraction of the file, to either end and sideways.
// Every move costs a bounded number of reads whatever the file's size: moves down reuse the
// offsets of the last load, moves up search forward from at most lineLimit + 1 bytes back.
#pragma once

#include "state/viewer_state.h"

// One line up: finds where the previous line starts (FindPrevious loads); the rows are read
// at the next paint, or at once at the top. Gives up when the bytes before the page cannot
// be read: pageStart and the rows stay, the page is marked Current and nothing is redrawn.
void lineUp();
// One line down to secondRowStart; the read is left to the paint, so repeats before it
// set the same pageStart.
void lineDown();
void pageUp();
void pageDown();
void goToStart();
void goToEnd();
// Steps down line by line, loading each page, until pageEnd reaches fileSize (at most rowCount).
void backFill();
void scrollLeft();
void scrollRight();
void scrollHome();
void scrollEnd();

// How far the view may scroll right: the widest row's overhang past the visible columns,
// 0 when every row fits or no row was loaded yet.
FileOffset columnRoom();
// The same for a page whose widest row and grid are given (pure).
FileOffset columnRoomOf(uint64_t widestRow, int32_t columnCount);

// Loads the first page, marks it Current and requests a redraw: every move to the top.
void showFirstPage();

// Half a percent of the file, rounded down.
FileOffset jumpStep(FileOffset fileSize);

// Whether fraction jumps stay offered for a file of this size with this grid and limit:
// a jump step must be at least rowCount x lineLimit bytes.
bool percentJumpsAllowed(FileOffset fileSize, int32_t rowCount, int32_t lineLimit);

// Clears percentJumps for small files, as opening a document does; never sets it.
void applyPercentJumpsRule();
