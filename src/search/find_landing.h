// Where a find leaves the page: starting at the row that holds the hit, scrolled so that the
// hit's columns show.
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

// The first visible column once a row is shown whose hit of `length` columns starts at
// column hitColumn: unchanged when the hit already shows whole; 0 when it shows from the
// row's start; otherwise the hit a third into the view, as far as the widest row allows.
// Pure.
int32_t columnOffsetShowing(int32_t columnOffset, int32_t hitColumn, int32_t length,
                            int32_t columnCount, uint64_t widestRow);

// Loads the page from rowStart, scrolls to the hit at offset hit and requests a redraw. The
// page is Current afterwards.
void landOnHit(FileOffset rowStart, FileOffset hit);
