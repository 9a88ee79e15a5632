// Sideways moves by one column or by a page's width, to column 0 and to the end of a row. They
// change only columnOffset and leave the stored rows valid: a move marks the page Current and asks
// for a redraw; a move that cannot happen changes nothing.
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

// One column left, down to column 0.
void scrollLeft();
// One column right while columnRoom() allows it: the right limit shows the end of the
// page's widest row at the right edge.
void scrollRight();
// Ctrl+Left and Ctrl+Right: the page's columns less 8 (at least one) left, down to column 0,
// or right, up to the right limit of scrollRight; the 8 columns kept give the eye context.
void scrollPageLeft();
void scrollPageRight();
// Back to column 0.
void scrollHome();
// With a cursor row, the end of that row at the right edge (or column 0 when it fits);
// without one, the end of the widest row, and nothing when every row fits.
void scrollEnd();

// How far the view may scroll right: the widest row's overhang past the visible columns,
// 0 when every row fits or no row was loaded yet. Reads widestRow and columnCount.
FileOffset columnRoom();
// The same for a page whose widest row and grid are given (pure).
FileOffset columnRoomOf(uint64_t widestRow, int32_t columnCount);
