// How many columns a stored row takes on the page: one per byte, or in a UTF-8 file the
// columns of its characters, a tab reaching the next stop in both. columnOffset, widestRow
// and the column moves count these.
#pragma once

#include <cstdint>

// The columns of `stored` bytes of a row, by the shown file's encoding (reads utf8).
int64_t storedColumns(const char* bytes, int32_t stored);

// The columns of a row of the store: its bytes' columns, so -2 (rowLength - 2) for a row never
// loaded, or in a UTF-8 file its characters' columns, 0 for a row never loaded.
int32_t rowColumns(int32_t row);
