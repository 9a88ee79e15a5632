// The page loader: the only code that reads the shown file for display.
// A "row" is a stored piece of a line; a "line" is the bytes up to CR or LF.
#pragma once

#include "state/viewer_state.h"

// Reads the page at pageStart into the row store, or in FindPrevious mode walks forward
// from pageStart to the line that reaches backAnchor. Reads loadMode, never changes it;
// Initial and Reload loads record secondRowStart and pageEnd, and every load sets widestRow,
// pageBytes and hitEnd. The rows after the last one read hold no line (rowLength 0). Does
// nothing without an open, non-empty file.
void loadPage();

// The paint's step before drawing: loads the page unless loadMode is Current, then marks
// it Current, so that repeated paints of an unchanged page read nothing.
void loadPageUnlessCurrent();

// Where the stored row above pageStart begins when it is a piece of a line longer than one
// read: the lineLimit - 1 bytes that end where the text before pageStart ends hold no line
// end. False when they do, or cannot all be read; the backward search decides then.
bool longLineRowAbove(FileOffset& rowStart);

// Empties the rows on the page (zeroed buffers, rowLength 0), so rows that no later load
// reaches show blank and export nothing (after a resize or a newly shown file).
void clearShownRows();
