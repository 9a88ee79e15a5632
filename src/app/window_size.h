// The page grid of a client area, and what a size message does to the page: maximizing and
// restoring keep the line of the middle row in the middle row; a resize of the normal window
// (the user dragging its border) keeps the page's first row and reads only the rows it gains.
// The "normal" window is the one neither maximized nor minimized; the first start gives it
// a 900 x 619 client area, 32 rows of 89 columns.
#pragma once

#include <cstdint>

#include "platform/win32.h"

constexpr int NormalClientWidth = 900;
constexpr int NormalClientHeight = 619;
constexpr int32_t NormalRowCount = 32;
constexpr int32_t NormalColumnCount = 89;
// The smallest client area a user can drag the window to: 40 columns of 5 rows.
constexpr int MinimumClientWidth = 402;
constexpr int MinimumClientHeight = 114;

// Where the page's parts go in a client area: the rows, their columns, and the top of the
// status bar's strip (22 pixels above the bottom).
struct ClientGrid {
    int32_t rowCount;
    int32_t columnCount;
    int statusTop;
};

// The grid of a client area (pure): one row per 19 pixels, as long as the rows end above
// the status bar (at most 256); 89 columns per 894 pixels (at most 512). Sizes below 0
// count as 0. 900 x 619 gives 32 x 89.
ClientGrid clientGrid(int width, int height);

// WM_SIZE. Maximized: the grid of the new area, the page moved so the middle row's line
// stays in the middle row, the rows cleared. Restored from maximized (ignored while busy,
// during the program's own resize or while the style still says maximized): the grid of the
// normal area, the page moved the same way. Restored while normal, at another size: the
// grid follows, the page keeps pageStart and a cursor row past the new last row moves to it;
// when the page is loaded (Current) only the rows it gains are read and the column offset
// comes within the new room, else the next paint reads the page. Every change asks for an erasing
// redraw. A size restored while normal is the normal size: clientWidth and clientHeight, and
// the outer windowWidth and windowHeight (once the window exists).
void onSize(WPARAM kind, int width, int height);

// WM_GETMINMAXINFO: the smallest outer size is the minimum client area plus the window's
// frame as it is now (none before the window has its rectangles).
void onGetMinMaxInfo(HWND window, MINMAXINFO* info);
