// The pointer on the page grid and the edge zones a drag scrolls towards (pure).
// Rows and columns are those of the page grid (state/page_grid.h); "y" is the pointer's
// height below the top of the first row, negative above it.
#pragma once

#include <cstdint>

#include "platform/win32.h"

struct PointerCell {
    int32_t y;
    int32_t row;    // y / RowHeight, truncated toward zero
    int32_t column; // (x from the first column) / ColumnWidth, truncated toward zero
};

struct DragGrid {
    int32_t rowCount;
    int32_t columnCount;
    int32_t columnOffset;
    uint64_t widestRow;
};

struct DragZones {
    bool right;
    bool left;
    bool down;
    bool up;
};

// The cell under a pointer in screen coordinates, from the window's outer rectangle, the
// width of its side border and the height of its caption with the top border (the frame
// createMainWindow measures).
PointerCell pointerCell(POINT pointer, RECT outer, int32_t borderWidth, int32_t captionHeight);

// The directions a pointer at cell arms (pure): right only while the widest row is not shown
// to its end (the column step's room), left only while the page is scrolled sideways; down
// and up whatever the page.
DragZones dragZones(const PointerCell& cell, const DragGrid& grid);

// The cursor row for a pointer row: within 0..rowCount - 1.
int32_t cursorRowUnder(int32_t pointerRow, int32_t rowCount);
