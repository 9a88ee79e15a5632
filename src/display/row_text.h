// The decisions of row drawing (pure: no platform calls): the visible text of a row, its
// colours from its role, and the overlay that marks visible occurrences of the search text.
// The "visible text" is exactly columnCount bytes of a row, from columnOffset on; a "cell"
// is one column of it.
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

constexpr int VisibleCapacity = MaxColumns + 1;

struct RowColors {
    COLORREF text;
    COLORREF background;
    COLORREF overlay;
    bool hasOverlay; // false: no second pass is drawn
};

// The row's columnCount visible bytes (blanks past its end, control bytes as blanks) and a
// NUL, into VisibleCapacity bytes. Reads rowText, rowLength, columnOffset and columnCount.
void visibleText(int32_t row, char* text);

// The colours of a row from its role: cursor row, matching row, or plain; green while the
// export flash shows. Relies on rowMatches holding the result for this row, so the caller
// tests the row with rowMatchesSearch first; reads pageHasMatch, cursorRow, exportFlash,
// backgroundColor and matchTextColor.
RowColors rowColors(int32_t row);

// Blank except at the cells of visible matches of the search matcher, as long as text, into
// VisibleCapacity bytes: an occurrence counts when its first byte lies in the visible
// columns, and is marked up to the right edge.
void matchOverlay(int32_t row, const char* text, char* overlay);
