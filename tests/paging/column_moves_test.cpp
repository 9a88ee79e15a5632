// Sideways moves: one column left and right, column 0 and the end of a row. A move that
// changes nothing leaves loadMode as it was (no redraw is requested either).
#include <vector>

#include "paging/column_moves.h"
#include "support/fixture.h"

namespace
{

// One move from a given start state; the same row also decides whether a redraw is expected, since
// that follows from offset and expected.
struct ColumnCase {
    const char* name;
    void (*move)();
    // -1 means no cursor row; End then measures widestRow, as in 200 - 89 = 111.
    int32_t cursorRow;
    int32_t cursorRowBytes; // stored bytes of the cursor row
    // The End cases with a cursor row use 300 here, so measuring the wrong row would give 211
    // instead of 120 - 89 = 31.
    uint64_t widestRow;
    int32_t offset;
    int32_t expected;
};

// 89 columns throughout.
const std::vector<ColumnCase> columnCases = {
    {"End on a cursor row of 120 bytes", scrollEnd, 5, 120, 300, 0, 31},
    {"End again on that row", scrollEnd, 5, 120, 300, 31, 31},
    {"End on a cursor row of 50 bytes", scrollEnd, 5, 50, 300, 12, 0},
    {"End on a short cursor row at column 0", scrollEnd, 5, 50, 300, 0, 0},
    {"End without a cursor row", scrollEnd, -1, 0, 200, 0, 111},
    {"End without a cursor row, already there", scrollEnd, -1, 0, 200, 111, 111},
    {"End when every row fits keeps the offset", scrollEnd, -1, 0, 89, 7, 7},
    {"Right", scrollRight, -1, 0, 100, 10, 11},
    {"Right stops at widestRow - columnCount", scrollRight, -1, 0, 100, 11, 11},
    {"Right when every row fits", scrollRight, -1, 0, 89, 0, 0},
    {"Right before any row was loaded", scrollRight, -1, 0, 0, 0, 0},
    {"Left", scrollLeft, -1, 0, 100, 3, 2},
    {"Left stops at 0", scrollLeft, -1, 0, 100, 0, 0},
    {"Ctrl+Right moves 81 columns", scrollPageRight, -1, 0, 300, 10, 91},
    {"Ctrl+Right stops at widestRow - columnCount", scrollPageRight, -1, 0, 300, 150, 211},
    {"Ctrl+Right at the right end", scrollPageRight, -1, 0, 300, 211, 211},
    {"Ctrl+Right when every row fits", scrollPageRight, -1, 0, 89, 0, 0},
    {"Ctrl+Left moves 81 columns", scrollPageLeft, -1, 0, 300, 200, 119},
    {"Ctrl+Left stops at 0", scrollPageLeft, -1, 0, 300, 50, 0},
    {"Ctrl+Left at 0", scrollPageLeft, -1, 0, 300, 0, 0},
    {"Home", scrollHome, -1, 0, 100, 7, 0},
    {"Home at 0", scrollHome, -1, 0, 100, 0, 0},
};

} // namespace

using ColumnMoves = ViewerTest;

TEST_F(ColumnMoves, MoveTheColumnOffsetWithinTheRows)
{
    for (const ColumnCase& c : columnCases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        LayoutState& layout = viewer().layout;
        PageState& page = viewer().page;
        layout.cursorRow = c.cursorRow;
        // rowLength counts two bytes beyond the text, so 120 is stored as 122. Without the test,
        // -1 would index before the array.
        if (c.cursorRow >= 0)
            page.rowLength[c.cursorRow] = c.cursorRowBytes + 2;
        page.widestRow = c.widestRow;
        layout.columnOffset = c.offset;
        // Starts from a mode other than Current, so that a move which sets Current can be told
        // from one that does nothing.
        page.loadMode = LoadMode::Reload;
        c.move();
        EXPECT_EQ(layout.columnOffset, c.expected);
        EXPECT_EQ(page.loadMode, c.expected == c.offset ? LoadMode::Reload : LoadMode::Current);
        // Sideways moves must leave the vertical position alone.
        EXPECT_EQ(page.pageStart, 0u);
    }
}
