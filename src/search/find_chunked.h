// The find through the whole file on the scan pool's workers: the range cut into chunks,
// posted a few per worker ahead, their answers taken back in the order of the scan, so the
// first hit forward (the last backward) is the one the single scan finds.
#pragma once

#include "search/find_scan.h"
#include "state/viewer_state.h"

enum class FindStep { Going, Found, Done };

// Begins the chunked find of the find just prepared (its anchor chosen): false when chunks
// are off (chunkBytes 0) or the pool cannot take it, and the single scan runs instead.
bool beginChunkedFind();

// Takes the chunks' answers in order until the slice ends at sliceEnd (performance-counter
// ticks), posting more as they are taken. Found: result holds the hit; Done: the range is
// covered or the file ended short; Going: more slices are needed.
FindStep runChunkedSlice(int64_t sliceEnd, ScanResult& result);

// Cancels every chunk in flight; their workers leave them at their next read.
void endChunkedFind();
