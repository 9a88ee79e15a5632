// Painting the page and the status bar.
#pragma once

#include <cstdint>

#include "platform/win32.h"

constexpr int StatusLineLength = 512;

void paintWindow();
int32_t verticalPercent();
int32_t horizontalPercent();

// The 512-character status line and its NUL, into line (StatusLineLength + 1 bytes).
void statusLine(int32_t vertical, int32_t horizontal, char* line);

COLORREF gradientColor(int32_t y);
