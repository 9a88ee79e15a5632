// The background line count: from the file's start to its end in slices between messages,
// at idle priority (the loop runs a slice only when no message waits and no find runs). It
// leaves checkpoints (offset, line ends before it) at every multiple of the spacing, and
// doubles the spacing, dropping every other checkpoint, when the table is full. A followed
// file that grows is counted on from where the count stood.
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

// Starts the count afresh for the shown file: nothing counted, one checkpoint at offset 0,
// the first spacing, no jump waiting, no line numbers shown. Every opening calls it.
void startLineCount();

// Whether bytes of the file are left to count (a file grown since the count passed its old
// end included); false once a read stopped short, until the file's size changes.
bool lineCountRunning();

// Whether every byte of the measured file is counted.
bool lineCountComplete();

// The lines counted so far, the last one without a line end included.
uint64_t countedLines();

// The count's progress through the file, 0..100, rounded down.
int32_t lineCountPercent();

// One bounded piece of the count: chunks until the slice's time or reads are used up or the
// count reaches the end. A waiting jump makes the slice as long as the find's; once the count
// passes its line the page goes there. Asks for a redraw when what the status bar shows from
// the count changes.
void runLineCountSlice();

// The timer of a repaint the count owes (the total, or the cursor row's line number) that
// came too soon after the last paint.
constexpr UINT_PTR LineCountTimer = 14;
void onLineCountTimer();

// The paint has shown what the count knows: a repaint owed is no longer, and the next one
// waits half a second from now.
void markLineNumbersPainted();
