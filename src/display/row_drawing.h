// Drawing one row of the page, and the cursor row.
// The "visible text" is exactly columnCount bytes of a row, from columnOffset on.
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

constexpr int RowHeight = 18;
constexpr int VisibleCapacity = MaxColumns + 1;

struct RowColors {
    COLORREF text;
    COLORREF background;
    COLORREF overlay;
    bool hasOverlay;
};

// prepareRow's text: columnCount visible bytes of the row and a NUL (pure).
void visibleText(int32_t row, char* text);

// The colours of a row from its role (pure).
RowColors rowColors(int32_t row);

// Blank except at the cells of visible occurrences of searchText (pure).
void matchOverlay(int32_t row, const char* text, char* overlay);

void prepareRow(int32_t row);
void drawRow(int32_t row, const char* text);
void toggleCursorRow();
