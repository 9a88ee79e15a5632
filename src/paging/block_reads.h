// Reads of a block of the shown file, for the whole-file scans between messages: the line
// count, the line lookups and the time bisection read into the one scan buffer (the find's);
// the find, the filter's gathering and the whole export give their own. A block is read,
// used and let go within one step, so the scans can share the buffer with the find.
#pragma once

#include <cstddef>

#include "state/viewer_state.h"

// The most bytes one block read takes: half the buffer, so a count's chunk and the byte after
// it always fit.
constexpr size_t BlockBytes = FindBufferBytes / 2;

// Where a block is read to: bytes with room for capacity of them.
struct BlockBuffer {
    char* bytes;
    size_t capacity;
};

// The one scan buffer, the find's.
BlockBuffer scanBuffer();

// Reads up to length bytes (at most into.capacity) at start into `into`, seeking first (the
// page loader shares the file handle); gives the bytes that arrived, 0 without a file.
size_t readBlockAt(FileOffset start, size_t length, BlockBuffer into = scanBuffer());

// The same, and the byte after the block into next (one more byte read, so length is below
// into.capacity), or NoByte at the end of the file; what is given is the bytes of the block
// alone. The byte after tells whether a CR that ends the block is lone (state/line_ends.h).
// In a UTF-16 file next is the code unit after the block (two more bytes read, so length is
// at least two below into.capacity).
size_t readBlockWithNext(FileOffset start, size_t length, int& next,
                         BlockBuffer into = scanBuffer());

// The scan buffer, where the last block read without a buffer of its own lies.
const char* blockBytes();
