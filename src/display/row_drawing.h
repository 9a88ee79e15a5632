// Drawing one row of the page, and the cursor row.
// The "visible text" is exactly columnCount bytes of a row, from columnOffset on; the
// "strip" is the off-screen bitmap one row high in rowDc where a row is composed.
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

constexpr int RowHeight = 18;
constexpr int VisibleCapacity = MaxColumns + 1;

struct RowColors {
    COLORREF text;
    COLORREF background;
    COLORREF overlay;
    bool hasOverlay; // false: no second pass is drawn
};

// The strip selected into rowDc, with what it replaced there.
struct RowStrip {
    HBITMAP bitmap;
    HGDIOBJ previousBitmap;
    HGDIOBJ previousFont;
};

// prepareRow's text: columnCount visible bytes of the row and a NUL, into
// VisibleCapacity bytes (pure).
void visibleText(int32_t row, char* text);

// The colours of a row from its role (pure).
RowColors rowColors(int32_t row);

// Blank except at the cells of visible occurrences of searchText, as long as text, into
// VisibleCapacity bytes (pure).
void matchOverlay(int32_t row, const char* text, char* overlay);

// Fills (0, 0, width, height) of a surface with backgroundColor, outline in the default black pen.
void fillBackground(HDC dc, int width, int height);

// Sets up rowDc over windowDc with rowFont and a strip width pixels wide, filled with
// backgroundColor; closeRowStrip releases both.
RowStrip openRowStrip(int width);
void closeRowStrip(const RowStrip& strip);

// Builds the row's visible text, or its cells in a UTF-8 file, and draws it.
void prepareRow(int32_t row);
void drawRow(int32_t row, const char* text);

// The steps every row drawing shares, inside a paint or a toggle: beginRow tests the row
// against the search text and sets rowDc's opaque mode and the colours of the row's role;
// rowArea is the strip's rectangle the text is centred in; copyRowToWindow copies the strip
// to the row's place in the window.
RowColors beginRow(int32_t row);
RECT rowArea();
void copyRowToWindow(int32_t row);
void toggleCursorRow();
