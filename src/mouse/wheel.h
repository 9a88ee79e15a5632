// The wheel: a notch (120 of delta) moves by the system's lines per notch, up and down, or
// sideways by as many columns with Shift held or from a horizontal wheel. A "step" is one
// line or one column.
#pragma once

#include <cstdint>

constexpr int WheelNotch = 120;          // delta of one notch, as Windows reports it
constexpr int32_t DefaultWheelLines = 3; // lines per notch where the system tells none

// Steps for a delta at perNotch steps a notch: whole notches times perNotch, and at least
// one step for any turn, so a fine wheel's small deltas still move (pure). The sign is the
// delta's; a perNotch of 0 or less gives 0.
int32_t wheelSteps(int delta, int32_t perNotch);

// The system's lines per notch (SPI_GETWHEELSCROLLLINES), into wheelLines; a page scroll
// setting counts as a page of rows, and a failed query as 3.
void readWheelLines();

// WM_MOUSEWHEEL: away from the user moves up (with Shift: left), towards the user down
// (with Shift: right), each by wheelSteps, and asks for one redraw.
void onVerticalWheel(int delta);

// WM_MOUSEHWHEEL: a positive delta (tilted right) moves right, a negative one left.
void onHorizontalWheel(int delta);
