// Drawing one row of the page, and the cursor row. The "strip" is the off-screen bitmap one
// row high in rowDc where a row is composed before one block copy to the window.
#pragma once

#include <cstdint>

#include "display/row_text.h"
#include "state/viewer_state.h"

// The strip selected into rowDc, with what it replaced there.
struct RowStrip {
    HBITMAP bitmap;
    HGDIOBJ previousBitmap;
    HGDIOBJ previousFont;
};

// Fills (0, 0, width, height) of a surface with backgroundColor, outline in the default black pen.
void fillBackground(HDC dc, int width, int height);

// Sets up rowDc over windowDc with rowFont and a strip width pixels wide, filled with
// backgroundColor; closeRowStrip releases both and leaves rowDc null.
RowStrip openRowStrip(int width);
void closeRowStrip(const RowStrip& strip);

// The visible text of a row, or its cells in a UTF-8 file, drawn; needs the strip open over
// windowDc.
void prepareRow(int32_t row);
// Draws a row's text on its colours, overdraws the marked cells, and copies the strip to
// the row's place in the window. Tests the row against the search text first (so it sets
// rowMatches, and pageHasMatch on a hit); needs the strip open over windowDc.
void drawRow(int32_t row, const char* text);

// The steps every row drawing shares, inside a paint or a toggle: beginRow clears the strip
// to the background, tests the row against the search text and sets rowDc's opaque mode and
// the colours of the row's role;
// rowArea is the strip's rectangle the text is centred in; copyRowToWindow copies the strip
// to the row's place in the window.
RowColors beginRow(int32_t row);
RECT rowArea();
void copyRowToWindow(int32_t row);

// Switches the cursor row between none and the middle row, redrawing only that row at once
// on the window's own surface instead of requesting a paint.
void toggleCursorRow();
