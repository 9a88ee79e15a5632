// The visible cells of a row of a UTF-8 file, or of a row of bytes that holds a tab: the
// characters of its columns from columnOffset on, cell by cell, and the cells that search
// marks cover. A "cell" is one column of the page; a wide character fills two, its marks
// join its cell; a tab leaves the cells up to the next tab stop blank.
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

constexpr int CellUnits = 8; // wide-text units of one cell: a character and its marks

// How a cell is drawn: in the row's one run of text (a character with the row font's own
// advance, blanks included), alone centred in its cell (any other character, or one with
// marks), as the first cell of a wide character centred across two, or not at all (the
// second cell of a wide character).
enum class CellShape : uint8_t { Run, Alone, WideStart, WideEnd };

struct VisibleCells {
    wchar_t units[MaxColumns][CellUnits];
    uint8_t unitCount[MaxColumns];
    CellShape shape[MaxColumns];
    int32_t count; // columnCount, at most MaxColumns
};

// Whether a row is drawn cell by cell: every row of a UTF-8 file, and a row of bytes holding
// a tab, whose columns are no longer its bytes (pure).
bool rowDrawnByCells(int32_t row);

// Whether a character keeps the advance of the row font in a run of text: the letters every
// monospace face has (Latin-1 and Latin Extended-A, Greek, Cyrillic) and the punctuation of
// Windows-1252, not the controls (pure).
bool sharesRowAdvance(char32_t code);

// The cells of the row from columnOffset on, columnCount of them (pure). Cells past the
// row's end are blanks; the half of a wide character cut by either edge is a blank.
void visibleCells(int32_t row, VisibleCells& cells);

// Marks the cells covered by the characters of every match of the search matcher whose first
// character lies in the visible columns, up to the right edge; `marked` holds count flags
// (pure).
void matchedCells(int32_t row, int32_t count, bool* marked);
