// The line-number mark of the status bar: the line number of the page's first row (and of
// the cursor row when one shows) once the count has passed the page, the total once the
// count is complete, and the count's progress while it is behind or a jump waits for it.
// It stands after the mode marks, in the room they leave left of the search line, and never
// moves the search line: without room it is left out.
#pragma once

#include <cstddef>
#include <cstdint>

// What the mark shows; 0 for a line not known.
struct LineMarkFacts {
    uint64_t pageLine;    // line of the page's first row
    uint64_t cursorLine;  // line of the cursor row, 0 without one
    uint64_t totalLines;  // lines of the file, 0 while the count runs
    uint64_t pendingLine; // line a jump waits for, 0 for none
    int32_t percent;      // the count's progress, 0..100
};

// The mark's text for facts in at most room columns, into text (capacity bytes): "to line N
// P%" (or "to N P%") while a jump waits, "lines P%" while the count is behind the page, else
// the first that fits of "line N (cursor M) of T", "LN CM /T", "line N (cursor M)" and
// "LN CM", cut at the room's end at last (pure).
void lineMarkText(const LineMarkFacts& facts, int32_t room, char* text, size_t capacity);

// The facts of the shown page, from the count's state.
LineMarkFacts shownLineFacts();

// Writes the mark of the shown file into the status line from the column after the marks
// (marksEnd, StatusMarkColumn when none shows) up to before limit; nothing without a file.
void placeLineMark(char* line, int32_t marksEnd, int32_t limit);
