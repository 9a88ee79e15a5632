// The page grid of the two window sizes: normal (900 x 619 client, 32 x 89) and maximized.
#pragma once

#include <cstdint>

#include "platform/win32.h"

constexpr int NormalClientWidth = 900;
constexpr int NormalClientHeight = 619;
constexpr int NormalOuterWidth = 906;
constexpr int32_t NormalRowCount = 32;
constexpr int32_t NormalColumnCount = 89;

// Rows of a maximized client area of this height: one per 19 pixels, at most 256 (pure).
int32_t maximizedRowCount(int height);

// Columns of a maximized client area of this width: 89 per 894 pixels, at most 512 (pure).
int32_t maximizedColumnCount(int width);

// WM_SIZE: maximizing grows the page grid and restoring puts back the normal one (and the
// normal size, if the system gave another), each moving the page so the line in the middle
// row stays in the middle row. A restore while busy, during the program's own resize or
// while still maximized changes nothing. Both ask for an erasing redraw; maximizing also
// clears the shown rows.
void onSize(WPARAM kind, int width, int height);
