// The decisions of the status bar (pure: no platform calls). The "status bar" is one strip
// at the bottom: a gradient band, the status line with the two percentages, the search line
// and two fixed texts at the right end. Percentages are whole numbers 0..100.
#pragma once

#include <cstdint>

#include "display/status_layout.h"
#include "platform/win32.h"
#include "state/viewer_state.h"

constexpr int StatusLineLength = 512;
// Wide units of the search line: the cut sign, the text (two units a character at most), the
// bar and the NUL.
constexpr int SearchLineCapacity = 2 * SearchLimit + 3;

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

// The column of the status note while no mark pushes it on: right of the centred search line
// of 15 characters. Pure over the visible column count.
int32_t statusNoteColumn(int32_t columnCount);

// The status bar's layout for the state now: the marks that are on, the search text's length,
// whether a note or a find's progress shows, the size note, the window's width.
StatusLayout currentStatusLayout();
// What that layout is laid out from. (statusNoteRoom, the note's columns by this layout, is
// declared in state/status_note.h and defined in status_bar.cpp.)
StatusLayoutInput currentStatusInput();

// The 512-character status line and its NUL, into line (StatusLineLength + 1 bytes): both
// percentages, the size note while sizeUnknown, the marks, and where the layout puts the
// status note: the Ctrl+G prompt while it is open, else the find's progress while one runs,
// else statusNote().
void statusLine(int32_t vertical, int32_t horizontal, char* line);

// The search line as wide text into line (SearchLineCapacity units): as many columns of the
// search text's end as the layout shows (a wide character takes two), after an ellipsis when
// its start is cut off, then a bar.
void searchLine(const StatusLayout& layout, wchar_t* line);

// The dim hint the search area shows while the search text is empty and neither a note nor
// a find's progress shows, so a new user learns how to search and where help is; null when
// it does not show (pure over the state).
const wchar_t* searchHint();
// Where hint starts, in pixels from the strip's left edge (pure over the status line and the
// layout): centred where the search line goes (at the layout's column when it is not
// centred), or further right, one column after what the status line holds left of the search
// line (the marks and the line numbers), so neither covers the other.
int32_t searchHintLeft(const char* line, const StatusLayout& layout, const wchar_t* hint);

// The colour of line y (0..RowHeight - 1) of the gradient band: dark orange, brightest in
// lines 8 and 9 and darkest at the top and bottom edges.
COLORREF gradientColor(int32_t y);
