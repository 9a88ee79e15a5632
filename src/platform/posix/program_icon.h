// The program icon of the Linux program's windows: a dark page with lines of text in the
// status bar's orange, one of them marked like a search match (the art of the Windows icon).
#pragma once

#include <cstdint>

constexpr int ProgramIconSize = 32;

// The icon's pixel at x, y (0 to ProgramIconSize - 1) as 0xAARRGGBB.
uint32_t programIconPixel(int x, int y);
