// Painting the page and the status bar.
// The "status bar" is one strip at the bottom: a gradient band, the status line with the
// two percentages, the search line and two fixed texts at the right end.
#pragma once

#include <cstdint>

#include "platform/win32.h"

constexpr int StatusLineLength = 512;
constexpr int SearchLineCapacity = 18; // 15 characters, the bar and the NUL

// The fixed texts at the right end of the status bar.
extern const wchar_t AuthorCredit[]; // 11 characters
extern const wchar_t YearSpan[];     // 9 characters

void paintWindow();
int32_t verticalPercent();
int32_t horizontalPercent();

// The 512-character status line and its NUL, into line (StatusLineLength + 1 bytes).
void statusLine(int32_t vertical, int32_t horizontal, char* line);

// The search text followed by a bar, into line (SearchLineCapacity bytes).
void searchLine(char* line);

COLORREF gradientColor(int32_t y);
