// The page loader: the only code that reads the shown file for display.
// A "row" is a stored piece of a line; a "line" is the bytes up to CR or LF.
#pragma once

// Reads the page at pageStart into the row store, or in FindPrevious mode walks forward
// from pageStart to the line that reaches backAnchor. Reads loadMode, never changes it;
// Initial and Reload loads record secondRowStart and pageEnd, and every load sets widestRow,
// pageBytes and hitEnd. Does nothing without an open, non-empty file.
void loadPage();

// The paint's step before drawing: loads the page unless loadMode is Current, then marks
// it Current, so that repeated paints of an unchanged page read nothing.
void loadPageUnlessCurrent();

// Zeroes the buffers of the rows on the page, so rows that no later load reaches show
// blank and export as empty lines (after a resize or a newly shown file).
void clearShownRows();
