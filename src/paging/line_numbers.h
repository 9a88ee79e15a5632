// Line numbers from the count's checkpoints: the line ends before an offset, the start of a
// line, and the line numbers the status bar shows. Each lookup counts only the bytes between
// the offset and the nearest known point (a checkpoint, the count's end or the last lookup),
// at most half the checkpoint spacing, in block reads.
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

// The line ends in 0..offset - 1, when the count has passed offset; false when it has not,
// or a read stopped short. Keeps the answer as the next lookup's nearby start.
bool lineEndsBefore(FileOffset offset, uint64_t& ends);

// The offset where line (1 for the first) starts, when the count has passed that line's
// start; false when it has not, or a read stopped short. Scans from the nearer of the known
// points around it, forward or back, and keeps the answer as the next lookup's start.
bool lineStartOf(uint64_t line, FileOffset& start);

// Works out pageLine and cursorLine (0 where the count has not passed the row) for the page
// just loaded; the paint calls it before the status bar is drawn.
void updateShownLines();
