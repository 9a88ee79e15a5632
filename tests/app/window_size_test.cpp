// The page grid of a maximized window, and the page moves of maximizing and restoring that
// keep the line of the middle row in the middle row. Fixture lines are "Lnnn\n", so line
// k starts at byte 5 k.
#include <cstdio>
#include <string>

#include "app/window_size.h"
#include "paging/page_loader.h"
#include "state/viewer_state.h"
#include "support/fixture.h"
#include "support/numbered_lines.h"

namespace
{

struct GridCase {
    int pixels;
    int32_t expected;
};

constexpr FileOffset lineStart(int line)
{
    return static_cast<FileOffset>(line) * 5;
}

} // namespace

// Rows, columns and the status strip's top for client areas from the smallest a user can drag
// to (40 x 5) to a 4K screen; below about 456 pixels the status bar, not the 19-pixel rule,
// limits the rows.
TEST(WindowGrid, GridOfAClientArea)
{
    struct Case {
        int width;
        int height;
        ClientGrid expected;
    };
    const Case cases[] = {
        {MinimumClientWidth, MinimumClientHeight, {5, 40, 92}},
        {400, 100, {4, 39, 78}},
        {NormalClientWidth, NormalClientHeight, {NormalRowCount, NormalColumnCount, 597}},
        {894, 200, {9, 89, 178}},
        {893, 300, {15, 88, 278}},
        {1194, 773, {40, 118, 751}},
        {1920, 1000, {52, 191, 978}},
        {1274, 999, {52, 126, 977}},
        {3840, 2160, {113, 382, 2138}},
        {5143, 4863, {255, 511, 4841}},
        {5144, 4864, {256, 512, 4842}},
        {8000, 65535, {256, 512, 65513}},
        {0, 0, {0, 0, -22}},
        {-5, -5, {0, 0, -22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const ClientGrid grid = clientGrid(c.width, c.height);
        EXPECT_EQ(grid.rowCount, c.expected.rowCount);
        EXPECT_EQ(grid.columnCount, c.expected.columnCount);
        EXPECT_EQ(grid.statusTop, c.expected.statusTop);
    }
}

class WindowSize : public ViewerTest
{
  protected:
    // A 300-line file with the page loaded from line `first` with `rows` rows.
    void showPage(int first, int32_t rows)
    {
        showFile(temp.write("lines.txt", numberedLines(300, "L", 3)));
        viewer().layout.rowCount = rows;
        viewer().page.pageStart = lineStart(first);
        viewer().page.loadMode = LoadMode::Reload;
        loadPage();
    }
};

struct MaximizeCase {
    const char* name;
    int32_t cursorRow;
    FileOffset expectedStart;
    int32_t expectedCursor;
};

// From 32 rows to 52: the half-height grows from 16 to 26.
TEST_F(WindowSize, MaximizingMovesThePageUpByTheGrowthOfTheHalfHeight)
{
    const MaximizeCase cases[] = {
        {"no cursor row", -1, lineStart(90), -1},
        {"cursor row on row 0", 0, lineStart(100), 26},
        {"cursor row on row 20", 20, lineStart(90), 26},
    };
    for (const MaximizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showPage(100, NormalRowCount);
        viewer().layout.cursorRow = c.cursorRow;
        onSize(SIZE_MAXIMIZED, 1920, 1000);
        const ViewerState& s = viewer();
        EXPECT_EQ(s.page.pageStart, c.expectedStart);
        EXPECT_EQ(s.layout.cursorRow, c.expectedCursor);
        EXPECT_EQ(s.layout.rowCount, 52);
        EXPECT_EQ(s.layout.columnCount, 191);
        EXPECT_EQ(s.layout.maximized, 1);
        EXPECT_EQ(s.page.loadMode, LoadMode::Reload);
        EXPECT_TRUE(s.input.eraseBackground);
        EXPECT_FALSE(s.input.batchScroll);
        EXPECT_EQ(s.page.rowText[0][0], 0) << "the shown rows are cleared";
    }
}

struct RestoreCase {
    const char* name;
    int first; // first line of the maximized page
    int32_t cursorRow;
    FileOffset expectedStart;
    int32_t expectedCursor;
};

// From 52 rows back to 32: a cursor row on row r of the maximized page moves it r - 16 lines.
TEST_F(WindowSize, RestoringMovesThePageDownByTheCursorRowsDistanceFromRow16)
{
    const RestoreCase cases[] = {
        {"no cursor row", 90, -1, lineStart(90), -1},
        {"cursor row on row 10", 90, 10, lineStart(90), 16},
        {"cursor row on row 16", 90, 16, lineStart(90), 16},
        {"cursor row on row 40", 90, 40, lineStart(114), 16},
        // 34 steps asked; the page stops once it shows the last line (lines 268 to 299).
        {"cursor row on row 50 near the end", 240, 50, lineStart(268), 16},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showPage(c.first, 52);
        viewer().layout.maximized = 1;
        viewer().layout.cursorRow = c.cursorRow;
        onSize(SIZE_RESTORED, NormalClientWidth, NormalClientHeight);
        const ViewerState& s = viewer();
        EXPECT_EQ(s.page.pageStart, c.expectedStart);
        EXPECT_EQ(s.layout.cursorRow, c.expectedCursor);
        EXPECT_EQ(s.layout.rowCount, NormalRowCount);
        EXPECT_EQ(s.layout.columnCount, NormalColumnCount);
        EXPECT_EQ(s.layout.maximized, 0);
        EXPECT_EQ(s.page.loadMode, LoadMode::Reload);
        EXPECT_FALSE(s.input.batchScroll);
    }
}

TEST_F(WindowSize, RestoreIsIgnoredWhileBusyOrResizing)
{
    for (bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "busy" : "resizing");
        resetViewerState();
        showPage(90, 52);
        viewer().layout.maximized = 1;
        viewer().layout.cursorRow = 40;
        viewer().input.busy = busy;
        viewer().input.resizing = !busy;
        onSize(SIZE_RESTORED, NormalClientWidth, NormalClientHeight);
        EXPECT_EQ(viewer().page.pageStart, lineStart(90));
        EXPECT_EQ(viewer().layout.rowCount, 52);
        EXPECT_EQ(viewer().layout.maximized, 1);
    }
}

TEST_F(WindowSize, AMinimizedSizeChangesNothing)
{
    showPage(100, NormalRowCount);
    viewer().layout.cursorRow = 5;
    onSize(SIZE_MINIMIZED, 0, 0);
    EXPECT_EQ(viewer().page.pageStart, lineStart(100));
    EXPECT_EQ(viewer().layout.rowCount, NormalRowCount);
    EXPECT_EQ(viewer().layout.cursorRow, 5);
}

// A resize of the normal window keeps pageStart; the rows it gains are read from the end of
// the rows kept, and the rows kept are not read again (a mark put into row 0 survives).
struct NormalResizeCase {
    const char* name;
    int first; // first line of the page, 32 rows
    int32_t cursorRow;
    int width;
    int height;
    int32_t expectedRows;
    int expectedLastLine; // line of the last row holding one, -1 for none
    FileOffset expectedEnd;
    int32_t expectedCursor;
};

TEST_F(WindowSize, ANormalResizeKeepsTheFirstRowAndReadsOnlyTheRowsGained)
{
    const FileOffset fileSize = lineStart(300);
    const NormalResizeCase cases[] = {
        {"growing at the start", 0, -1, 1194, 773, 40, 39, lineStart(40), -1},
        {"growing in the middle with a cursor row", 100, 20, 1194, 773, 40, 139, lineStart(140),
         20},
        {"shrinking in the middle: the cursor row stays on the page", 100, 20, MinimumClientWidth,
         MinimumClientHeight, 5, 104, lineStart(105), 4},
        {"growing at the end reads nothing", 280, 3, 1194, 773, 40, 299, fileSize, 3},
        {"shrinking at the end", 280, -1, MinimumClientWidth, MinimumClientHeight, 5, 284,
         lineStart(285), -1},
        {"shrinking to rows that still reach the end", 295, -1, MinimumClientWidth,
         MinimumClientHeight, 5, 299, fileSize, -1},
    };
    for (const NormalResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showPage(c.first, NormalRowCount);
        PageState& page = viewer().page;
        page.loadMode = LoadMode::Current;
        // Rows past the page left from an earlier, taller one.
        for (int32_t row = NormalRowCount; row < 40; ++row)
            page.rowLength[row] = 7;
        page.rowText[0][0] = 'X';
        viewer().layout.cursorRow = c.cursorRow;
        onSize(SIZE_RESTORED, c.width, c.height);
        const ViewerState& s = viewer();
        EXPECT_EQ(s.layout.rowCount, c.expectedRows);
        EXPECT_EQ(s.page.pageStart, lineStart(c.first));
        EXPECT_EQ(s.page.rowText[0][0], 'X') << "row 0 was read again";
        EXPECT_EQ(s.page.pageEnd, c.expectedEnd);
        EXPECT_EQ(s.page.hitEnd, c.expectedEnd == fileSize);
        EXPECT_EQ(s.layout.cursorRow, c.expectedCursor);
        EXPECT_EQ(s.page.loadMode, LoadMode::Current);
        EXPECT_TRUE(s.input.eraseBackground);
        int32_t lastRow = -1;
        for (int32_t row = 0; row < s.layout.rowCount; ++row)
            if (s.page.rowLength[row] != 0)
                lastRow = row;
        EXPECT_EQ(lastRow, c.expectedLastLine - c.first);
        char expectedText[8];
        std::snprintf(expectedText, sizeof expectedText, "L%03d", c.expectedLastLine);
        EXPECT_EQ(std::string(s.page.rowText[lastRow], 4), expectedText);
    }
}

// The column offset stays within the room of the new width: the page's widest row (200
// columns) less the columns shown.
TEST_F(WindowSize, ANormalResizeKeepsTheColumnOffsetWithinTheRoom)
{
    struct Case {
        const char* name;
        int width;
        int32_t offset;
        int32_t expected;
    };
    const Case cases[] = {
        {"narrower: more room, the offset stays", MinimumClientWidth, 150, 150},
        {"wider: the offset comes back to the room", 1920, 150, 9},
        {"wider, the offset within the room", 1920, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showFile(
            temp.write("wide.txt", std::string(200, 'w') + "\n" + std::string(50, 'n') + "\n"));
        PageState& page = viewer().page;
        page.loadMode = LoadMode::Reload;
        loadPage();
        page.loadMode = LoadMode::Current;
        viewer().layout.columnOffset = c.offset;
        onSize(SIZE_RESTORED, c.width, NormalClientHeight);
        EXPECT_EQ(viewer().layout.columnOffset, c.expected);
        EXPECT_EQ(page.widestRow, 200u);
    }
}

// A page not yet read takes the new grid and is read whole by the next paint.
TEST_F(WindowSize, AResizeBeforeThePageIsReadLeavesTheReadToThePaint)
{
    showPage(100, NormalRowCount);
    viewer().page.loadMode = LoadMode::Reload;
    viewer().page.rowText[0][0] = 'X';
    onSize(SIZE_RESTORED, 1194, 773);
    EXPECT_EQ(viewer().layout.rowCount, 40);
    EXPECT_EQ(viewer().layout.columnCount, 118);
    EXPECT_EQ(viewer().page.loadMode, LoadMode::Reload);
    EXPECT_EQ(viewer().page.rowText[0][0], 'X');
    EXPECT_EQ(viewer().page.pageStart, lineStart(100));
}
