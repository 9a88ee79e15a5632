// Single-line steps and the top of the file. A step that leaves the read to the paint sets
// loadMode Reload; while batchScroll is set a step asks for no redraw, its caller does.
#pragma once

// One row up: to the start of the previous line, or inside a line longer than one read to
// the stored row that ends at the page (one read of lineLimit + 1 bytes back); the rows are
// read at the next paint, or at once at the top. When those bytes cannot all be read the
// backward search (FindPrevious loads) decides, and gives up when it cannot read either:
// pageStart and the rows stay, the page is marked Current and nothing is redrawn.
void lineUp();
// One line down to secondRowStart, unless the page already reaches fileSize; the read is
// left to the paint, so repeats before it set the same pageStart.
void lineDown();
// Steps down line by line, loading each page, until pageEnd reaches fileSize (at most
// rowCount steps). Leaves redraws to its caller when batchScroll is set.
void backFill();
// Loads the first page, marks it Current and requests a redraw: every move to the top.
void showFirstPage();
