// Single-line steps and the top of the file. A step that leaves the read to the paint sets
// loadMode Reload; while batchScroll is set a step asks for no redraw, its caller does.
#pragma once

// One line up: finds where the previous line starts (FindPrevious loads, at most lineLimit
// + 1 bytes back); the rows are read at the next paint, or at once at the top. Gives up when
// the bytes before the page cannot be read: pageStart and the rows stay, the page is marked
// Current and nothing is redrawn.
void lineUp();
// One line down to secondRowStart, unless the page already reaches fileSize; the read is
// left to the paint, so repeats before it set the same pageStart.
void lineDown();
// Steps down line by line, loading each page, until pageEnd reaches fileSize (at most
// rowCount steps). Leaves redraws to its caller when batchScroll is set.
void backFill();
// Loads the first page, marks it Current and requests a redraw: every move to the top.
void showFirstPage();
