// Where the parts of the status bar go, decided in one place (pure): the percentages and the
// size note at the left, the marks of lasting modes after them, the search line centred where
// it always stood while it fits there, the status note right of it, the author credit and the
// year span at the right end. Places are columns of the status line (10 pixels each from the
// strip's left edge + 4); the credit is placed in pixels, as it always was.
#pragma once

#include <cstdint>

// What the layout depends on.
struct StatusLayoutInput {
    int32_t width;         // client width in pixels
    int32_t columnCount;   // visible columns of the page
    bool sizeUnknown;      // the size note shows
    int32_t marksEnd;      // the column after the last mark, 0 for none
    int32_t searchColumns; // columns of the search text (without the bar)
    bool noteShown;        // a status note or a find's progress shows
};

struct StatusLayout {
    bool searchCentred;   // drawn centred in its old rectangle (searchRight its right edge)
    int32_t searchRight;  // pixels: the right edge of the centred rectangle
    int32_t searchColumn; // not centred: the column the search line starts at
    int32_t searchShown;  // characters of the text's end shown
    bool searchCut;       // the text's start is cut off: a sign stands before what is shown
    int32_t noteColumn;   // the status note from here
    int32_t noteLimit;    // up to before here
    bool creditShown;     // the author credit and the year span are drawn
    int32_t searchFirst;  // the first column the search line covers, centred or not
};

// The fewest columns the search line keeps between the marks and the status note.
constexpr int32_t SearchColumnsLeast = 8;

// The layout of the status bar for the input (pure).
StatusLayout statusLayout(const StatusLayoutInput& input);
