// The UTF-16 find's walk over a block of file bytes, pure but for the matcher's scratch: the
// loader's UTF-16 rows (filter_scan.h's row rule) walked from a row start, each asked of the
// matcher, where a needle (utf16_needle.h) lets the lines before its next place pass unasked.
// Rows begin again at every line start whatever came before it, so a walk may begin at any
// line start, and at any row start of the rows walked from one. Offsets are file offsets; a
// block starts at an even one.
#pragma once

#include <cstdint>

#include "search/filter_scan.h"
#include "state/find_state.h"

// No row left out of a walk.
constexpr FileOffset NoLeftOutRow = ~FileOffset{0};

struct Utf16Walk {
    bool found;      // a row was kept
    FileOffset row;  // found: the first kept row, or with `last` the last one
    FileOffset next; // the first row start not walked, all rows from the walk's start before it
                     // decided; once finished, the first row start at or past `below`
    bool finished;   // every row that starts before `below` was decided
};

// Walks the rows from `at` (a row start inside the block) that start before `below`, the row
// at `leftOut` never kept: stops at the first kept row, or with `last` walks on and gives the
// last one. With a needle, the rows before the last line start (after an LF unit) before the
// needle's next place are passed unasked, as none of them holds it. Stops early, not finished,
// where the block cannot decide a row's end.
Utf16Walk walkUtf16Rows(const FilterRule& rule, const Utf16Needle& needle, const FindBlock& block,
                        FileOffset at, FileOffset below, FileOffset leftOut, bool last);

// The start after the last LF unit of the block that lies in from..to - 2 (from even and at
// least the block's start), into origin; false for none.
bool lastLineFeedStart(const FindBlock& block, FileOffset from, FileOffset to,
                       TextEncoding encoding, FileOffset& origin);

// Whether the needle lies whole at an even place inside from..to - 1 of the block.
bool needleWithin(const Utf16Needle& needle, const FindBlock& block, FileOffset from,
                  FileOffset to);
