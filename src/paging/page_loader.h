// The page loader: the only code that reads the shown file for display.
// A "row" is a stored piece of a line; a "line" ends at LF, CR LF or a lone CR (line_ends.h).
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

// Reads the page at pageStart into the row store, or in FindPrevious mode walks forward
// from pageStart to the line that reaches backAnchor; while a filter view shows, reads the
// rows at the filter's row starts instead (pageEnd becomes afterLast; the filter keeps
// pageStart at its first row). Reads loadMode, never changes it; Initial and Reload loads
// record secondRowStart and pageEnd, and every load sets widestRow, pageBytes, hitEnd and the
// rowEnd of each row it reads. The rows after the last one read hold no line (rowLength 0); a
// read that gets no byte before fileSize sets endMetEarly. Does nothing without an open,
// non-empty file.
void loadPage();

// The paint's step before drawing: loads the page unless loadMode is Current, then marks
// it Current, so that repeated paints of an unchanged page read nothing. When a read met the
// file's end before fileSize (endMetEarly), shows the last page of the file as it is now.
void loadPageUnlessCurrent();

// Where the row above pageStart begins, from one read of the lineLimit + 1 bytes before it:
// the start of the line holding the byte before the page's line end (LF, CR LF or a lone
// CR), or, when that line is
// longer than one read, lineLimit - 1 bytes before its text ends, so a step up passes one
// stored row as a step down does. False when those bytes cannot all be read (the file shrank).
bool rowAboveStart(FileOffset& rowStart);

// The page grew to rowCount rows from `firstRow`: reads rows firstRow..rowCount - 1 from the
// end of the last row kept (rowEnd) as a load would, recording pageEnd, or leaves them empty
// when the page already reached the end of the file.
void loadRowsFrom(int32_t firstRow);

// The page shrank to `rowCount` rows: pageEnd becomes the end of its new last row (fileSize
// when that row reached it) and pageBytes counts the rows kept; reads nothing.
void endPageAt(int32_t rowCount);

// Empties the rows on the page (zeroed buffers, rowLength 0), so rows that no later load
// reaches show blank and export nothing (after a resize or a newly shown file).
void clearShownRows();
