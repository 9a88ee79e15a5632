// The Ctrl+G moves: to a line, to a share of the file's bytes, to a byte, to a time. Each
// reads the landing page through the loader and asks for one redraw; one that cannot go
// says why in a status note and leaves the page.
#pragma once

#include <cstdint>

#include "paging/goto_input.h"
#include "state/viewer_state.h"

// The move a request asks for; an Invalid one shows what the prompt accepts.
void goTo(const GotoRequest& request);

// The page starts at line's first row. A line the count has not reached waits (pendingLine)
// and the count runs ahead; a line past the end of a complete count leaves the page, with a
// note of how many lines there are.
void goToLine(uint64_t line);

// Forgets a waiting jump: a move by hand, or another file, wins over it.
void cancelLineJump();

// Whether a jump waits for the count.
bool lineJumpWaiting();

// The page starts with the first row at or after millionths / FractionWhole of the file's
// bytes; the whole file is the last page.
void goToFraction(uint64_t millionths);

// The page starts with the row that holds the byte at offset.
void goToOffset(FileOffset offset);

// The page starts at row 0 holding start: the landing of every move here.
void landAtRow(FileOffset start);
