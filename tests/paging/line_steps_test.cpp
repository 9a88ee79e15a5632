// Single-line steps over numbered files ("L0000\n" ...: line k starts at 6 x k), a long line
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

// Above the page a line of 20000 bytes: up steps one byte (the read holding the byte before
// the page), down steps one read of lineLimit - 1 bytes.
TEST_F(LineSteps, LongLineAboveThePage)
{
    showFile(temp.write("log.txt", std::string(20000, 'a') + "\n" + numberedLines(40, "L", 4)));
    viewer().page.pageStart = 20001;
    lineUp();
    EXPECT_EQ(viewer().page.pageStart, 20000u);
    viewer().page.pageStart = 10000;
    lineUp();
    EXPECT_EQ(viewer().page.pageStart, 9999u);
    lineUp();
    EXPECT_EQ(viewer().page.pageStart, 9998u);
    loadPageUnlessCurrent();
    EXPECT_EQ(viewer().page.secondRowStart, 9998u + 4095);
    lineDown();
    EXPECT_EQ(viewer().page.pageStart, 14093u);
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
};

// Reads at or past the real end (12) return nothing and report the position unchanged.
const std::vector<ShrunkCase> shrunkCases = {
    {"a stalled read within lineLimit of the measured end reaches it", 10, 48, 30, 12,
     LoadMode::Reload},
    {"a stalled read farther from the measured end: give up", 20, 32, 40, 40, LoadMode::Current},
    {"a search that starts past the real end: give up", 20, 32, 90, 90, LoadMode::Current},
};

} // namespace

// The file lost its tail after it was measured; a search never stores rows.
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
        EXPECT_EQ(rowString(0), "L0000") << "the rows stay";
        EXPECT_EQ(page.widestRow, 89u);
        EXPECT_EQ(page.pageBytes, 0);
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
    EXPECT_EQ(viewer().page.pageStart, Base - 1) << "the LF that ends the hole's line";
}
