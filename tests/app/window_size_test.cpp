// The page grid of a maximized window, and the page moves of maximizing and restoring that
// keep the line of the middle row in the middle row. Fixture lines are "Lnnn\n", so line
// k starts at byte 5 k.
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

TEST(WindowGrid, ColumnsOfAMaximizedWidth)
{
    const GridCase cases[] = {
        {1920, 191}, {900, 89}, {894, 89}, {893, 88}, {0, 0}, {5143, 511}, {5144, 512}, {8000, 512},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(maximizedColumnCount(c.pixels), c.expected);
    }
}

TEST(WindowGrid, RowsOfAMaximizedHeight)
{
    const GridCase cases[] = {
        {1000, 52}, {619, 32}, {18, 0}, {19, 1}, {4863, 255}, {4864, 256}, {65535, 256},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(maximizedRowCount(c.pixels), c.expected);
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
