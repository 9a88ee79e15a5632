// Sideways moves: one column left and right, column 0 and the end of a row. A move that
// changes nothing leaves loadMode as it was (no redraw is requested either).
#include <vector>

#include "paging/navigation.h"
#include "support/fixture.h"

namespace
{

enum class Column { Left, Right, Home, End };

struct ColumnCase {
    const char* name;
    Column move;
    int32_t cursorRow;
    int32_t cursorRowBytes; // stored bytes of the cursor row
    uint64_t widestRow;
    int32_t offset;
    int32_t expected;
};

// 89 columns throughout.
const std::vector<ColumnCase> columnCases = {
    {"End on a cursor row of 120 bytes", Column::End, 5, 120, 300, 0, 31},
    {"End again on that row", Column::End, 5, 120, 300, 31, 31},
    {"End on a cursor row of 50 bytes", Column::End, 5, 50, 300, 12, 0},
    {"End on a short cursor row at column 0", Column::End, 5, 50, 300, 0, 0},
    {"End without a cursor row", Column::End, -1, 0, 200, 0, 111},
    {"End without a cursor row, already there", Column::End, -1, 0, 200, 111, 111},
    {"End when every row fits keeps the offset", Column::End, -1, 0, 89, 7, 7},
    {"Right", Column::Right, -1, 0, 100, 10, 11},
    {"Right stops at widestRow - columnCount", Column::Right, -1, 0, 100, 11, 11},
    {"Right when every row fits", Column::Right, -1, 0, 89, 0, 0},
    {"Right before any row was loaded", Column::Right, -1, 0, 0, 0, 0},
    {"Left", Column::Left, -1, 0, 100, 3, 2},
    {"Left stops at 0", Column::Left, -1, 0, 100, 0, 0},
    {"Home", Column::Home, -1, 0, 100, 7, 0},
    {"Home at 0", Column::Home, -1, 0, 100, 0, 0},
};

void run(Column move)
{
    switch (move) {
    case Column::Left:
        scrollLeft();
        break;
    case Column::Right:
        scrollRight();
        break;
    case Column::Home:
        scrollHome();
        break;
    case Column::End:
        scrollEnd();
        break;
    }
}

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
        if (c.cursorRow >= 0)
            page.rowLength[c.cursorRow] = c.cursorRowBytes + 2;
        page.widestRow = c.widestRow;
        layout.columnOffset = c.offset;
        page.loadMode = LoadMode::Reload;
        run(c.move);
        EXPECT_EQ(layout.columnOffset, c.expected);
        EXPECT_EQ(page.loadMode, c.expected == c.offset ? LoadMode::Reload : LoadMode::Current);
        EXPECT_EQ(page.pageStart, 0u);
    }
}
