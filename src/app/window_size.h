// The page grid of the two window sizes: normal (900 x 619 client, 32 x 89) and maximized.
#pragma once

#include <cstdint>

constexpr int NormalClientWidth = 900;
constexpr int NormalClientHeight = 619;
constexpr int NormalOuterWidth = 906;
constexpr int32_t NormalRowCount = 32;
constexpr int32_t NormalColumnCount = 89;

// Rows of a maximized client area of this height: one per 19 pixels, at most 256.
int32_t maximizedRowCount(int height);

// Columns of a maximized client area of this width: 89 per 894 pixels, at most 512.
int32_t maximizedColumnCount(int width);
