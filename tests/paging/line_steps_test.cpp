// Single-line steps over numbered files ("L0000\n" ...: line k starts at 6 x k), long lines
// above the page, a file that shrank, lines past 4 GiB, and random files of LF, CR LF and
// lone CR line ends.
#include <algorithm>
#include <string>
#include <vector>

#include "paging/line_steps.h"
#include "paging/paging_fixture.h"
#include "support/row_model.h"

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

namespace
{

// Bytes of lines ended by LF, CR LF and lone CRs at random, some longer than a row of 7.
std::string randomLines(uint32_t& seed, size_t length)
{
    static const char* const pieces[] = {"a", "b", "ab", "\r", "\n", "\r\n", "abcdefghij"};
    std::string bytes;
    while (bytes.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        bytes += pieces[(seed >> 8) % 7];
    }
    return bytes;
}

// Whether offset lies inside a line longer than a row, where a step up counts rows from the
// line's end rather than from its start.
bool insideALongLine(const std::vector<ModelLine>& lines, FileOffset offset, uint64_t rowBytes)
{
    for (const ModelLine& line : lines)
        if (line.length > rowBytes && offset > line.start && offset < line.start + line.length)
            return true;
    return false;
}

} // namespace

// Random files with all three line ends, lineLimit 8 (rows of 7 bytes): steps down visit the
// model's rows in order, and steps up from the last row pass every line start, landing
// nowhere else outside a long line.
TEST_F(LineSteps, StepsDownAndUpMeetEveryRowOfRandomFiles)
{
    uint32_t seed = 11;
    for (int round = 0; round < 200; ++round) {
        resetViewerState();
        const std::string bytes = randomLines(seed, 1 + seed % 120);
        showFile(temp.write("random.log", bytes));
        viewer().layout.lineLimit = 8;
        viewer().layout.rowCount = 1;
        SCOPED_TRACE(testing::Message() << "round " << round);
        const std::vector<uint64_t> rows = modelRowStarts(bytes, 7);
        std::vector<uint64_t> down;
        showFirstPage();
        for (int guard = 0; guard < 1000; ++guard) {
            down.push_back(viewer().page.pageStart);
            if (viewer().page.pageEnd >= viewer().document.fileSize)
                break;
            lineDown();
            loadPageUnlessCurrent();
        }
        EXPECT_EQ(down, rows);

        const std::vector<ModelLine> lines = modelLines(bytes);
        std::vector<uint64_t> lineStartsMet;
        for (int guard = 0; guard < 1000; ++guard) {
            const FileOffset at = viewer().page.pageStart;
            const bool isRow = std::find(rows.begin(), rows.end(), at) != rows.end();
            EXPECT_TRUE(isRow || insideALongLine(lines, at, 7)) << "landed at " << at;
            for (const ModelLine& line : lines)
                if (line.start == at)
                    lineStartsMet.insert(lineStartsMet.begin(), at);
            if (at == 0)
                break;
            lineUp();
            loadPageUnlessCurrent();
        }
        std::vector<uint64_t> lineStarts;
        for (const ModelLine& line : lines)
            lineStarts.push_back(line.start);
        EXPECT_EQ(lineStartsMet, lineStarts);
    }
}
