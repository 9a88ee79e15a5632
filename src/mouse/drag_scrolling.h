// Scrolling while the right button is held near an edge, and the cursor row under the pointer.
#pragma once

constexpr unsigned DragTimer = 5;
constexpr unsigned DragTimerMilliseconds = 10;

void trackDrag();
void dragScrollStep();
void onRightButtonDown();
void onRightButtonUp();
