// Whether a row of the page contains the search text.
// A row's "stored bytes" are the first rowLength - 2 bytes of its buffer.
#pragma once

#include <cstdint>

// Bytes of searchText before its terminator, at most SearchCapacity - 1.
int32_t searchLength();

// Stored bytes of a row, 0 for a row never loaded, at most RowBytes.
int32_t storedLength(int32_t row);

// Whether the row stands for bytes of the file: rows after the end of the file hold no line.
bool rowHoldsLine(int32_t row);

// Whether the search matcher (searchMatcher) finds a match in the row's stored bytes. Sets
// rowMatches to the result, which the row colours read afterwards, and pageHasMatch on a
// hit (never clears it). False for an empty search text.
bool rowMatchesSearch(int32_t row);
