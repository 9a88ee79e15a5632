// The decisions of the status bar (pure: no platform calls). The "status bar" is one strip
// at the bottom: a gradient band, the status line with the two percentages, the search line
// and two fixed texts at the right end. Percentages are whole numbers 0..100.
#pragma once

#include <cstdint>

#include "platform/win32.h"

constexpr int StatusLineLength = 512;
constexpr int SearchLineCapacity = 18; // 15 characters, the bar and the NUL

// The fixed texts at the right end of the status bar.
extern const wchar_t AuthorCredit[]; // 11 characters
extern const wchar_t YearSpan[];     // 9 characters

// 100 once the page reaches the end; else how many hundredths of the file lie before
// pageStart + pageBytes (which counts two bytes of line break for every row read).
int32_t verticalPercent();
// 100 when every row fits; else how far the right edge reaches into the widest row.
int32_t horizontalPercent();

// Where the marks of a mode (shown while the mode lasts) begin in the status line: after the
// size note, left of the centred search line.
constexpr int32_t StatusMarkColumn = 18;

// Writes text into line from column on, stopping before limit (at most StatusLineLength);
// gives the column after the last character written.
int32_t placeStatusText(char* line, int32_t column, int32_t limit, const char* text);

// The columns of the status note: right of the centred search line at its longest, up to
// the end of the visible columns. Pure over the visible column count.
int32_t statusNoteColumn(int32_t columnCount);
int32_t statusNoteLimit(int32_t columnCount);

// True when the status line holds a note (or a find's progress): the two fixed texts at the
// right end then step aside for it until it ends.
bool statusNoteInLine(const char* line, int32_t columnCount);

// The 512-character status line and its NUL, into line (StatusLineLength + 1 bytes): both
// percentages, the size note while sizeUnknown, and in the note's place the Ctrl+G prompt
// while it is open, else a find's progress while one runs, else the status note.
void statusLine(int32_t vertical, int32_t horizontal, char* line);

// The search text followed by a bar, into line (SearchLineCapacity bytes).
void searchLine(char* line);

// The colour of line y (0..RowHeight - 1) of the gradient band: dark orange, brightest in
// lines 8 and 9 and darkest at the top and bottom edges.
COLORREF gradientColor(int32_t y);
