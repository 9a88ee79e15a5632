// Page moves over numbered files ("L0000\n" ...: line k starts at 6 x k): a page down and
// up through the file, both ends, the page that would reach the end, and fraction jumps.
#include <filesystem>
#include <string>
#include <vector>

#include "paging/line_steps.h"
#include "paging/page_moves.h"
#include "paging/paging_fixture.h"

using namespace paging_test;

using PageMoves = ViewerTest;

namespace
{

struct PageDownCase {
    const char* name;
    int lines;
    FileOffset pageStart;
    int lastRowLine; // row 31
};

// The first page down from the top of a file of numbered lines, 32 rows.
const std::vector<PageDownCase> pageDownCases = {
    {"one line more than a page: a move of one line", 33, 6, 32},
    {"two pages: the second page, reached line by line", 64, 192, 63},
};

} // namespace

// A next page that reaches the end is not shown half empty: the old page steps down instead.
TEST_F(PageMoves, APageDownThatReachesTheEndStepsLineByLine)
{
    for (const PageDownCase& c : pageDownCases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showFile(temp.write("log.txt", numberedLines(c.lines, "L", 4)));
        loadPageUnlessCurrent();
        pageDown();
        const PageState& page = viewer().page;
        EXPECT_EQ(page.pageStart, c.pageStart);
        EXPECT_EQ(rowString(31), numberedLine(c.lastRowLine, "L", 4));
        EXPECT_EQ(page.pageEnd, viewer().document.fileSize);
        EXPECT_EQ(page.loadMode, LoadMode::Reload);
        EXPECT_FALSE(page.hitEnd);
        EXPECT_FALSE(viewer().input.batchScroll);
        loadPageUnlessCurrent();
        pageDown();
        EXPECT_EQ(page.pageStart, c.pageStart) << "at the end a page down does nothing";
        EXPECT_EQ(page.loadMode, LoadMode::Current);
    }
}

namespace
{

using Move = void (*)();

struct Step {
    Move move;
    FileOffset pageStart;
    LoadMode mode;    // right after the move, before the paint
    int firstLine;    // row 0 after the paint
    uint32_t redraws; // requests the move made: one for a move, none for a move that did nothing
};

} // namespace

// 100 lines of 6 bytes, 32 rows: pages of 192 bytes; each move is followed by a paint.
TEST_F(PageMoves, DownToTheEndAndBackToTheTop)
{
    showFile(temp.write("log.txt", numberedLines(100, "L", 4)));
    loadPageUnlessCurrent();
    // clang-format off
    const std::vector<Step> steps = {
        {pageDown, 192, LoadMode::Current, 32, 1},
        {pageDown, 384, LoadMode::Current, 64, 1},
        {pageDown, 408, LoadMode::Reload, 68, 1},   // the next page would reach the end
        {pageDown, 408, LoadMode::Current, 68, 0},  // at the end: nothing
        {pageUp, 216, LoadMode::Reload, 36, 1},
        {pageUp, 24, LoadMode::Reload, 4, 1},
        {pageUp, 0, LoadMode::Current, 0, 1},       // the top, loaded by the last step
        {pageUp, 0, LoadMode::Current, 0, 0},
        {goToEnd, 408, LoadMode::Reload, 68, 1},    // steps up, then down: still one move
        {goToEnd, 408, LoadMode::Current, 68, 0},   // at the end: nothing
        {pageUp, 216, LoadMode::Reload, 36, 1},
        {goToStart, 0, LoadMode::Current, 0, 1},
        {goToStart, 0, LoadMode::Current, 0, 0},
    };
    // clang-format on
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        const uint32_t redrawsBefore = viewer().redrawRequests;
        step.move();
        EXPECT_EQ(viewer().page.pageStart, step.pageStart);
        EXPECT_EQ(viewer().page.loadMode, step.mode);
        EXPECT_EQ(viewer().redrawRequests - redrawsBefore, step.redraws);
        EXPECT_FALSE(viewer().input.batchScroll);
        loadPageUnlessCurrent();
        EXPECT_EQ(rowString(0), numberedLine(step.firstLine, "L", 4));
        if (step.firstLine == 68) {
            EXPECT_EQ(viewer().page.pageEnd, viewer().document.fileSize);
        }
    }
}

namespace
{

struct EndCase {
    const char* name;
    std::string bytes;
    FileOffset pageStart;
    int lastRowLine; // -1: an empty last row
};

} // namespace

TEST_F(PageMoves, GoToEndPutsTheLastLineOnTheLastRow)
{
    const std::string lines = numberedLines(100, "L", 4);
    const std::vector<EndCase> cases = {
        {"final line end", lines, 408, 99},
        {"no final line end", lines.substr(0, 599), 408, 99},
        {"an empty last line", lines + "\n", 414, -1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showFile(temp.write("log.txt", c.bytes));
        loadPageUnlessCurrent();
        goToEnd();
        const PageState& page = viewer().page;
        EXPECT_EQ(page.pageStart, c.pageStart);
        EXPECT_EQ(page.pageEnd, viewer().document.fileSize);
        EXPECT_EQ(rowString(31), c.lastRowLine < 0 ? "" : numberedLine(c.lastRowLine, "L", 4));
        EXPECT_EQ(page.loadMode, LoadMode::Reload);
        EXPECT_FALSE(viewer().input.batchScroll);
    }
}

namespace
{

struct JumpCase {
    const char* name;
    Move move;
    bool percentJumps;
    FileOffset from;
    FileOffset pageStart;
    LoadMode mode;
};

// 2000 lines of 6 bytes (12000 bytes, a jump step of 60) and 4 rows of 24 bytes; Shift held.
const std::vector<JumpCase> jumpCases = {
    {"forward: the rows ending at the byte before the target", pageDown, true, 6000, 6036,
     LoadMode::Reload},
    {"back: the line holding the byte before pageEnd - step", pageUp, true, 6000, 5958,
     LoadMode::Reload},
    {"back within one step: the top", pageUp, true, 60, 0, LoadMode::Current},
    {"forward past the end: the end, line by line despite Shift", pageDown, true, 11946, 11976,
     LoadMode::Reload},
    {"no fraction jumps: a page down", pageDown, false, 6000, 6024, LoadMode::Current},
    {"no fraction jumps: a page up", pageUp, false, 6000, 5976, LoadMode::Reload},
};

} // namespace

TEST_F(PageMoves, ShiftPagesJumpByHalfAPercent)
{
    for (const JumpCase& c : jumpCases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showFile(temp.write("log.txt", numberedLines(2000, "L", 4)));
        viewer().layout.rowCount = 4;
        viewer().layout.percentJumps = c.percentJumps;
        loadAt(c.from);
        viewer().page.loadMode = LoadMode::Current;
        viewer().input.shiftDown = true;
        c.move();
        EXPECT_EQ(viewer().page.pageStart, c.pageStart);
        EXPECT_EQ(viewer().page.loadMode, c.mode);
        EXPECT_FALSE(viewer().input.batchScroll);
    }
}

// A restored page start not yet painted has no pageEnd of its own: the jump back counts from
// pageStart instead of wrapping below the start of the file.
TEST_F(PageMoves, ShiftPageUpBeforeTheFirstPaintJumpsFromThePageStart)
{
    showFile(temp.write("log.txt", numberedLines(2000, "L", 4)));
    viewer().layout.rowCount = 4;
    viewer().page.pageStart = 6000;
    viewer().input.shiftDown = true;
    pageUp();
    EXPECT_EQ(viewer().page.pageStart, 5934u) << "the line holding byte 5939";
}

TEST_F(PageMoves, GoToEndPastFourGiB)
{
    showFile(writeBigFile(temp));
    viewer().layout.rowCount = 4;
    loadAt(Base);
    goToEnd();
    const PageState& page = viewer().page;
    EXPECT_EQ(page.pageStart, Base + 12);
    EXPECT_EQ(rowString(0), "charlie");
    EXPECT_EQ(rowString(3), "foxtrot");
    EXPECT_EQ(page.pageEnd, Base + 39);
    loadPageUnlessCurrent();
    pageUp();
    EXPECT_EQ(page.pageStart, Base - 8191) << "past alpha, two rows into the hole's long line";
}

// Without a file, on an empty file and on a one-line file shown whole, no vertical move has
// anywhere to go: each returns at its first test.
TEST_F(PageMoves, EveryVerticalMoveDoesNothingWhenThePageIsTheWholeFile)
{
    struct Case {
        const char* name;
        const char* bytes; // null: no file
    };
    for (const Case& c :
         {Case{"no file", nullptr}, Case{"empty file", ""}, Case{"one line", "only\n"}}) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        if (c.bytes != nullptr)
            showFile(temp.write("log.txt", c.bytes));
        loadPageUnlessCurrent();
        for (Move move : {lineUp, lineDown, pageUp, pageDown, goToStart, goToEnd}) {
            move();
            const PageState& page = viewer().page;
            EXPECT_EQ(page.pageStart, 0u);
            EXPECT_EQ(page.pageEnd, viewer().document.fileSize);
            EXPECT_EQ(page.loadMode, LoadMode::Current);
        }
    }
    EXPECT_EQ(rowString(0), "only") << "the one-line page stays";
}

TEST(JumpRule, StepAndAllowance)
{
    struct Case {
        FileOffset fileSize;
        int32_t rowCount;
        int32_t lineLimit;
        FileOffset step;
        bool allowed;
    };
    const Case cases[] = {
        {26214400, 32, 4096, 131072, true},
        {26214399, 32, 4096, 131071, false},
        {1073741824, 32, 4096, 5368709, true},
        {1073741824, 256, 8192, 5368709, true},
        {419430399, 256, 8192, 2097151, false},
        {0, 32, 4096, 0, false},
        {0xFFFFFFFFFFFFFFFEull, 32, 4096, 92233720368547758ull, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileSize);
        EXPECT_EQ(jumpStep(c.fileSize), c.step);
        EXPECT_EQ(percentJumpsAllowed(c.fileSize, c.rowCount, c.lineLimit), c.allowed);
    }
}

using JumpRuleOnOpening = ViewerTest;

TEST_F(JumpRuleOnOpening, ClearsPercentJumpsOnlyBelowTheBound)
{
    struct Case {
        std::uintmax_t size;
        bool before;
        bool after;
    };
    for (const Case& c :
         {Case{26214400, true, true}, Case{26214399, true, false}, Case{26214400, false, false}}) {
        SCOPED_TRACE(c.size);
        resetViewerState();
        const auto file = temp.write("big.log", "");
        std::filesystem::resize_file(file, c.size);
        showFile(file);
        viewer().layout.percentJumps = c.before;
        applyPercentJumpsRule();
        EXPECT_EQ(viewer().layout.percentJumps, c.after);
    }
}
