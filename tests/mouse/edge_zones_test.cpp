// The pointer's cell on the page grid, the edge zones a drag arms and the cursor row under
// the pointer. Zones: the last 14 columns, the first 15, the last 5 rows, the first 90 pixels.
#include "mouse/edge_zones.h"
#include "support/fixture.h"

namespace
{

struct CellCase {
    const char* name;
    int32_t borderWidth;
    int32_t captionHeight;
    POINT pointer;
    int32_t y;
    int32_t row;
    int32_t column;
};

// The grid holds rows, columns, the column offset and the widest row, in that order. Row and y are
// given separately because the bottom zone is counted in rows and the top zone in pixels.
struct ZoneCase {
    const char* name;
    DragGrid grid;
    int32_t row;
    int32_t column;
    int32_t y;
    DragZones expected;
};

// 32 rows of 89 columns, scrolled 10 columns into rows up to 200 wide: every move possible.
constexpr DragGrid normal{32, 89, 10, 200};
// A maximized 1920 x 1000 client area: 52 rows of 191 columns.
constexpr DragGrid maximized{52, 191, 10, 400};

// The fields are filled by position in the order right, left, down, up, as in the corner rows of
// the table below.
constexpr DragZones none{false, false, false, false};
constexpr DragZones right{true, false, false, false};
constexpr DragZones left{false, true, false, false};
constexpr DragZones down{false, false, true, false};
constexpr DragZones up{false, false, false, true};

// The y of a pointer in the middle of a row.
constexpr int32_t middleOf(int32_t row)
{
    // Rows are 18 pixels high, so row 4 gives 81, inside the top zone, and row 5 gives 99, just
    // outside it.
    return row * 18 + 9;
}

} // namespace

TEST(EdgeZones, PointerCellFromTheOuterRectangle)
{
    // The outer rectangle at 100, 50. With a border of 3 and a caption of 22 the first cell
    // starts at 103, 74 (the client area at 103, 72 and the first row 2 pixels below its top);
    // Windows' sizing border of 4 with a caption of 23 (19 and the top border) puts it at
    // 104, 75, so a column starts one pixel further right.
    const RECT outer{100, 50, 1008, 696};
    const CellCase cases[] = {
        {"first cell", 3, 22, {103, 74}, 0, 0, 0},
        {"one pixel above and left still counts as the first cell", 3, 22, {102, 73}, -1, 0, 0},
        {"9 pixels left and 17 above", 3, 22, {94, 57}, -17, 0, 0},
        {"10 pixels left and 18 above", 3, 22, {93, 56}, -18, -1, -1},
        {"last cell of the normal grid", 3, 22, {992, 649}, 575, 31, 88},
        {"top of row 5", 3, 22, {500, 164}, 90, 5, 39},
        {"sizing border: first cell", 4, 23, {104, 75}, 0, 0, 0},
        {"sizing border: column 14's last pixel", 4, 23, {253, 300}, 225, 12, 14},
        {"sizing border: column 15's first pixel", 4, 23, {254, 300}, 225, 12, 15},
        {"sizing border: column 74's last pixel", 4, 23, {853, 300}, 225, 12, 74},
        {"sizing border: column 75's first pixel", 4, 23, {854, 300}, 225, 12, 75},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PointerCell cell = pointerCell(c.pointer, outer, c.borderWidth, c.captionHeight);
        EXPECT_EQ(cell.y, c.y);
        EXPECT_EQ(cell.row, c.row);
        EXPECT_EQ(cell.column, c.column);
    }
}

TEST(EdgeZones, DirectionsArmedByThePointer)
{
    // The right zone starts at 89 - 14 = 75, or 177 when maximized, and the bottom zone at 32 - 5
    // = 27, or 47. A side zone also needs room to scroll: left needs an offset above 0, right
    // needs offset plus columns below the widest row. So 110 + 89 = 199 of 200 arms it and 111 +
    // 89 = 200 does not. The widest row must be compared in 64 bits: cut to 32, the row of
    // 0x100000000 + 100 would count as 100 and disarm the zone.
    const ZoneCase cases[] = {
        {"middle of the page", normal, 15, 40, middleOf(15), none},
        {"column 74 is outside the right zone", normal, 15, 74, middleOf(15), none},
        {"column 75 starts the right zone", normal, 15, 75, middleOf(15), right},
        {"right of the window", normal, 15, 150, middleOf(15), right},
        {"column 14 ends the left zone", normal, 15, 14, middleOf(15), left},
        {"column 15 is outside the left zone", normal, 15, 15, middleOf(15), none},
        {"left of the window", normal, 15, -3, middleOf(15), left},
        {"row 26 is outside the bottom zone", normal, 26, 40, middleOf(26), none},
        {"row 27 starts the bottom zone", normal, 27, 40, middleOf(27), down},
        {"the status bar below the last row", normal, 32, 40, middleOf(32), down},
        {"below the window", normal, 40, 40, middleOf(40), down},
        {"y 89 is in the top zone", normal, 4, 40, 89, up},
        {"y 90 is outside the top zone", normal, 5, 40, 90, none},
        {"above the window", normal, -2, 40, -40, up},
        {"bottom right corner", normal, 31, 88, middleOf(31), {true, false, true, false}},
        {"top left corner", normal, 0, 0, 0, {false, true, false, true}},
        {"left zone at column offset 0", {32, 89, 0, 200}, 15, 0, middleOf(15), none},
        {"right zone when every row fits", {32, 89, 0, 89}, 15, 88, middleOf(15), none},
        {"right zone with the widest row shown to its end",
         {32, 89, 111, 200},
         15,
         88,
         middleOf(15),
         none},
        {"right zone one column before that end", {32, 89, 110, 200}, 15, 88, middleOf(15), right},
        // Before the first load widestRow is 0: the difference is no room, not a wrapped one.
        {"right zone before any row is loaded", {32, 89, 0, 0}, 15, 88, middleOf(15), none},
        {"right zone with rows narrower than a grown grid",
         {52, 191, 0, 120},
         20,
         190,
         middleOf(20),
         none},
        {"right zone with a row wider than 32 bits can count",
         {32, 89, 2000, 0x100000000ull + 100},
         15,
         88,
         middleOf(15),
         right},
        {"maximized: column 176 is outside the right zone", maximized, 20, 176, middleOf(20), none},
        {"maximized: column 177 starts the right zone", maximized, 20, 177, middleOf(20), right},
        {"maximized: row 46 is outside the bottom zone", maximized, 46, 90, middleOf(46), none},
        {"maximized: row 47 starts the bottom zone", maximized, 47, 90, middleOf(47), down},
        {"maximized: the top zone stays 90 pixels", maximized, 5, 90, 90, none},
        {"maximized: left zone", maximized, 20, 14, middleOf(20), left},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cell takes y before row and column, unlike the table's order, and all three are
        // plain integers, so a mix-up would compile.
        const DragZones zones = dragZones(PointerCell{c.y, c.row, c.column}, c.grid);
        EXPECT_EQ(zones.right, c.expected.right);
        EXPECT_EQ(zones.left, c.expected.left);
        EXPECT_EQ(zones.down, c.expected.down);
        EXPECT_EQ(zones.up, c.expected.up);
    }
}

TEST(EdgeZones, CursorRowUnderThePointerStaysOnThePage)
{
    struct RowCase {
        int32_t pointerRow;
        int32_t expected;
    };
    // With 32 rows the result is held between 0 and 31. Row 32, where the status bar lies, gives
    // 31, and rows above the page give 0, so a pointer dragged out of the window still yields a
    // row on the page.
    const RowCase cases[] = {{5, 5}, {0, 0}, {31, 31}, {32, 31}, {100, 31}, {-1, 0}, {-7, 0}};
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.pointerRow);
        EXPECT_EQ(cursorRowUnder(c.pointerRow, 32), c.expected);
    }
}
