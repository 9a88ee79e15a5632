// Page moves: a page up (rowCount line steps), a page down (the next page, or line steps
// when it would reach the end), both ends of the file and the fraction jumps of half a
// percent (Shift+Page Up/Down while percentJumps is set), each with one redraw.
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

// rowCount line steps up, or with Shift a jump back by jumpStep; nothing at the top.
void pageUp();
// The page after pageEnd, or line steps until the last line shows; with Shift a jump forward.
void pageDown();
// The first page, unless it shows already.
void goToStart();
// The last rowCount lines, unless the page reaches the end already.
void goToEnd();
// A read met the file's end before fileSize (the file shrank since it was measured): takes
// the size the open file has now, with the fraction-jump rule for it, and shows its last
// page (no rows for an empty file); clears endMetEarly.
void showRealEnd();

// Half a percent of the file, rounded down (pure).
FileOffset jumpStep(FileOffset fileSize);

// Whether fraction jumps stay offered for a file of this size with this grid and limit:
// a jump step must be at least rowCount x lineLimit bytes (pure).
bool percentJumpsAllowed(FileOffset fileSize, int32_t rowCount, int32_t lineLimit);

// Clears percentJumps for small files, as opening a document does; never sets it.
void applyPercentJumpsRule();
