// Which rows of the page an export takes, the one rule the export file and the clipboard's
// copy share: the cursor row, and the matching rows; every row on a page with neither.
#pragma once

#include <cstdint>

// Tests every row of the page against the search text, so pageHasMatch says whether one
// matches; leaves rowMatches as of the last row. Call before asking rowIsExported.
void notePageMatches();

// Whether a row is taken: the cursor row, the matching rows when the page has one, every row
// when the page has neither. Rows after the end of the file are no lines and never taken.
// Reads pageHasMatch as notePageMatches left it; sets rowMatches.
bool rowIsExported(int32_t row);
