// Single-line steps over numbered files ("L0000\n" ...: line k starts at 6 x k), long lines
// above the page, a file that shrank and lines past 4 GiB.
#include <string>
#include <vector>

#include "paging/line_steps.h"
#include "paging/paging_fixture.h"

using namespace paging_test;

using LineSteps = ViewerTest;

TEST_F(LineSteps, LineDownRepeatsItsTargetUntilThePageIsRead)
{
    showFile(temp.write("log.txt", numberedLines(40, "L", 4)));
    loadAt(0);
    lineDown();
    EXPECT_EQ(viewer().page.pageStart, 6u);
    EXPECT_EQ(viewer().page.loadMode, LoadMode::Reload);
    lineDown();
    EXPECT_EQ(viewer().page.pageStart, 6u) << "a key repeat before the paint";
    loadPageUnlessCurrent();
    lineDown();
    EXPECT_EQ(viewer().page.pageStart, 12u);
}

TEST_F(LineSteps, LineDownAtTheEndDoesNothing)
{
    showFile(temp.write("log.txt", numberedLines(3, "L", 4)));
    loadAt(0);
    viewer().page.loadMode = LoadMode::Current;
    lineDown();
    EXPECT_EQ(viewer().page.pageStart, 0u);
    EXPECT_EQ(viewer().page.loadMode, LoadMode::Current);
}

namespace
{

struct LineUpCase {
    const char* name;
    int32_t lineLimit;
    FileOffset pageStart;
    FileOffset expected;
    LoadMode mode;
};

const std::vector<LineUpCase> lineUpCases = {
    {"at the top nothing happens", 4096, 0, 0, LoadMode::Initial},
    {"from the second line the top is loaded", 4096, 6, 0, LoadMode::Current},
    {"a clamped search finds the previous line", 4096, 120, 114, LoadMode::Reload},
    {"an unclamped search starts inside a line", 32, 120, 114, LoadMode::Reload},
    {"from inside a line to its start", 32, 123, 120, LoadMode::Reload},
};

} // namespace

TEST_F(LineSteps, LineUpFindsThePreviousLine)
{
    for (const LineUpCase& c : lineUpCases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showFile(temp.write("log.txt", numberedLines(40, "L", 4)));
        viewer().layout.lineLimit = c.lineLimit;
        viewer().page.pageStart = c.pageStart;
        lineUp();
        EXPECT_EQ(viewer().page.pageStart, c.expected);
        EXPECT_EQ(viewer().page.loadMode, c.mode);
    }
}

TEST_F(LineSteps, LineUpToTheTopLoadsTheFirstPage)
{
    showFile(temp.write("log.txt", numberedLines(40, "L", 4)));
    viewer().page.pageStart = 6;
    lineUp();
    EXPECT_EQ(rowString(0), "L0000");
    EXPECT_EQ(viewer().page.secondRowStart, 6u);
    EXPECT_EQ(viewer().page.pageEnd, 192u);
}

namespace
{

struct LongLineCase {
    const char* name;
    std::string bytes;
    FileOffset pageStart;
    std::vector<FileOffset> steps; // pageStart after each lineUp
};

const std::string longLine(20000, 'a');

// Inside a line longer than lineLimit (4096), a step up goes back one stored row of 4095
// bytes, as a step down goes forward one; the last stretch of the line, shorter than a row,
// is found by the backward search and ends at the line's start.
const std::vector<LongLineCase> longLineCases = {
    {"from below the line",
     longLine + "\n" + numberedLines(4, "L", 4),
     20001,
     {15905, 11810, 7715}},
    {"from below a CR LF line",
     longLine + "\r\n" + numberedLines(4, "L", 4),
     20002,
     {15905, 11810}},
    {"from inside the line to the top", longLine + "\n", 10000, {5905, 1810, 0}},
    {"to the start of a line that begins after others",
     numberedLines(1000, "L", 4) + longLine + "\n",
     26001,
     {21905, 17810, 13715, 9620, 6000}},
    {"a line shorter than a row is found whole",
     numberedLines(1, "L", 4) + std::string(3000, 'b') + "\n",
     3007,
     {6}},
};

} // namespace

TEST_F(LineSteps, LineUpInsideALongLineStepsOneRow)
{
    for (const LongLineCase& c : longLineCases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showFile(temp.write("log.txt", c.bytes));
        viewer().page.pageStart = c.pageStart;
        for (FileOffset expected : c.steps) {
            lineUp();
            EXPECT_EQ(viewer().page.pageStart, expected);
        }
    }
}

// A step up and the paint: row 1 begins where row 0 began before, so rows keep their width.
TEST_F(LineSteps, AStepUpInALongLineShowsTheOldPageBelowRowZero)
{
    showFile(temp.write("log.txt", longLine + "\r\n" + numberedLines(40, "L", 4)));
    viewer().page.pageStart = 20002;
    loadPageUnlessCurrent();
    const std::string below = rowString(0);
    lineUp();
    loadPageUnlessCurrent();
    EXPECT_EQ(rowString(0), std::string(4095, 'a'));
    EXPECT_EQ(rowString(1), below);
    EXPECT_EQ(viewer().page.secondRowStart, 20002u);
    lineDown();
    EXPECT_EQ(viewer().page.pageStart, 20002u);
}

namespace
{

struct ShrunkCase {
    const char* name;
    int lines; // measured size 6 x lines; the file is then cut to 12 bytes
    int32_t lineLimit;
    FileOffset pageStart;
    FileOffset expected;
    LoadMode mode;
    int32_t pageBytes; // 0: no rows loaded since the cut; 14: the top page, rows L0000 and L0001
};

// Reads at or past the real end (12) return nothing and report the position unchanged.
const std::vector<ShrunkCase> shrunkCases = {
    {"a stalled read within lineLimit of the measured end reaches it", 10, 48, 30, 12,
     LoadMode::Reload, 0},
    {"a stalled read farther from the measured end: give up", 20, 32, 40, 40, LoadMode::Current, 0},
    {"a search that starts past the real end: give up", 20, 32, 90, 90, LoadMode::Current, 0},
    {"a page start of exactly lineLimit: the first line reaches it, so the top", 10, 32, 32, 0,
     LoadMode::Current, 14},
};

} // namespace

// The file lost its tail after it was measured; a search never stores rows, only the top page
// loads them.
TEST_F(LineSteps, LineUpInAShrunkFile)
{
    for (const ShrunkCase& c : shrunkCases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        const auto file = temp.write("log.txt", numberedLines(c.lines, "L", 4));
        showFile(file);
        viewer().layout.lineLimit = c.lineLimit;
        loadAt(0);
        shrinkShownFile(file, 12);
        viewer().page.pageStart = c.pageStart;
        lineUp();
        const PageState& page = viewer().page;
        EXPECT_EQ(page.pageStart, c.expected);
        EXPECT_EQ(page.loadMode, c.mode);
        EXPECT_EQ(rowString(0), "L0000");
        EXPECT_EQ(page.widestRow, 89u);
        EXPECT_EQ(page.pageBytes, c.pageBytes);
    }
}

TEST_F(LineSteps, BackFillStepsUntilTheLastLineIsOnThePage)
{
    showFile(temp.write("log.txt", numberedLines(40, "L", 4)));
    loadAt(0);
    backFill();
    const PageState& page = viewer().page;
    EXPECT_EQ(page.pageStart, 48u);
    EXPECT_EQ(rowString(0), "L0008");
    EXPECT_EQ(rowString(31), "L0039");
    EXPECT_EQ(page.pageEnd, 240u);
    EXPECT_EQ(page.loadMode, LoadMode::Reload);
}

TEST_F(LineSteps, StepsPastFourGiB)
{
    showFile(writeBigFile(temp));
    viewer().page.pageStart = Base + 12;
    lineUp();
    EXPECT_EQ(viewer().page.pageStart, Base + 6);
    loadPageUnlessCurrent();
    EXPECT_EQ(rowString(0), "bravo");
    EXPECT_EQ(viewer().page.secondRowStart, Base + 12);

    viewer().page.pageStart = Base;
    lineUp();
    EXPECT_EQ(viewer().page.pageStart, Base - 4096) << "the last row of the hole's long line";
}
