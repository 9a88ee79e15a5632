// Scrolling while the right button is held near an edge, and the cursor row under the pointer.
// A "drag" lasts from the right button's press to its release; the pointer is captured
// meanwhile, so the release is seen wherever it happens.
#pragma once

#include "platform/win32.h"

constexpr unsigned DragTimer = 5;
constexpr unsigned DragTimerMilliseconds = 10;

// Reads the pointer now: during a drag arms the four directions and starts the DragTimer once;
// moves a shown cursor row to the row under the pointer.
void trackDrag();
// One tick of the DragTimer: at most one column and one line towards the armed directions, right
// winning over left and down over up; the flags are not re-tested against the page. A tick
// after the drag ended stops the timer. The line steps are the caller's: the normal page's, or
// the filter view's, which this layer cannot reach.
void dragScrollStep(void (*stepDown)(), void (*stepUp)());
// Starts a drag unless one runs: captures the pointer and arms from where it is.
void onRightButtonDown();
// Ends a running drag: stops the DragTimer and releases the capture.
void onRightButtonUp();
// The capture went to another window (gaining, possibly null): a drag ends as on a release.
void onCaptureChanged(HWND gaining);
