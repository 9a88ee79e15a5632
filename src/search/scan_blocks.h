// The reads of the search folder's scans (the find, the filter's gathering, the whole
// export), each into its own buffer: a block with the byte after it, which the lone-CR
// line-end rule needs at the block's edge, and the literal bytes the fast filter looks for,
// picked once from the first block a scan reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "paging/block_reads.h"
#include "search/find_scan.h"

// Reads length bytes at start (length below into.capacity) for a scan of the file up to
// fileEnd, the size it measured: the block holds the bytes that arrived (fewer when the file
// shrank) and the byte after them, NoByte at fileEnd or at the file's end, so a CR that ends
// the measured file is lone, as the page loader reads it.
FindBlock readScanBlock(FileOffset start, size_t length, FileOffset fileEnd, BlockBuffer into);

// The literal bytes the scan's fast filter looks for (anchor, partner; -1 for none), picked
// from the first 64 KiB of its first block; does nothing once chosen is true, and sets it.
void chooseFindTextOnce(const Matcher& matcher, const FindBlock& block, int32_t& anchor,
                        int32_t& partner, bool& chosen);
