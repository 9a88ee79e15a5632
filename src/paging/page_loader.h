// The page loader: the only code that reads the shown file for display.
// A "row" is a stored piece of a line; a "line" is the bytes up to CR or LF.
#pragma once

// Reads the page at pageStart into the row store, or in FindPrevious mode walks forward
// from pageStart to the line that reaches backAnchor. Reads loadMode, never changes it.
void loadPage();

// Zeroes the buffers of the rows on the page, so rows that no later load reaches show
// blank and export as empty lines (after a resize or a newly shown file).
void clearShownRows();
