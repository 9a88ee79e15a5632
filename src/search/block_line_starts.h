// Where lines start inside a block of the shown file, for a scan that begins anywhere in the
// file (a chunk of the scan pool): the one rule of line ends (state/line_ends.h) over the
// block's bytes, or over a UTF-16 file's code units, which lie at even offsets from the
// file's start (its byte-order mark, when there is one, is the unit at 0).
#pragma once

#include "search/find_scan.h"
#include "state/text_encoding.h"

// The value at `offset` of the block in the encoding (pure): the byte there, or in UTF-16
// the code unit of the bytes at offset and offset + 1 (offset even), the byte after the block
// completing a unit that its last byte begins. NoByte where the block and its byte after do
// not hold it (before the block, past it, an odd last byte of the file).
int blockUnitAt(const FindBlock& block, FileOffset offset, TextEncoding encoding);

// The first line start in from..to - 1, or `to` when none lies there (pure). A line starts at
// 0, the file's start, and after a unit that ends a line: an LF, or a CR whose next unit is
// not LF. In UTF-16 only the units' offsets are line starts, so an odd `from` looks from
// from + 1 on. The block holds the unit before the first offset looked at and, with its byte
// after, every unit that starts before `to`; a unit it does not hold is NoByte, before which
// a CR counts as lone, as at the file's end.
FileOffset firstLineStartIn(const FindBlock& block, FileOffset from, FileOffset to,
                            TextEncoding encoding);
