// Reads of a block of the shown file into the one scan buffer (the find's), for the whole-file
// scans between messages: the line count, the line lookups and the time bisection. A block is
// read, used and let go within one step, so the scans can share the buffer with the find.
#pragma once

#include <cstddef>

#include "state/viewer_state.h"

// The most bytes one block read takes: half the buffer, so a count's chunk and the byte after
// it always fit.
constexpr size_t BlockBytes = FindBufferBytes / 2;

// Reads up to length bytes (at most FindBufferBytes) at start into the buffer, seeking first
// (the page loader shares the file handle); gives the bytes that arrived, 0 without a file.
size_t readBlockAt(FileOffset start, size_t length);

// The same, and the byte after the block into next (one more byte read), or NoByte at the
// end of the file; what is given is the bytes of the block alone.
size_t readBlockWithNext(FileOffset start, size_t length, int& next);

// The buffer the last block was read into.
const char* blockBytes();
