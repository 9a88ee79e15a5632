// Frame stamps for the whole-program benchmarks: with TAVRUNE_FRAME_STAMPS set in the
// environment, every present that reached the display writes "frame <monotonic ns>" on stderr,
// so a driver knows when a frame is shown without guessing. Off otherwise, and costs nothing.
#pragma once

// Reads the environment once, at start.
void startFrameStamps();

// After a present has reached the display: one line on stderr when stamps are on.
void stampFrame();
