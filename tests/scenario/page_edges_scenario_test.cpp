// Pages at the edges of a log, driven by keys: passing a long line upward, the last page of
// a log that ends in a long line, a small line-length limit in a maximised window, and a log
// cut to nothing while it is shown.
#include <filesystem>
#include <fstream>
#include <string>

#include "scenario/scenario_support.h"

namespace fs = std::filesystem;

namespace
{

using PageEdgesScenario = ScenarioTest;

} // namespace

// 50 lines, a line of 40000 bytes, 50 lines (lines of 10 bytes): from the last page, the
// first Page Up passes 18 lines, the long line's 10 rows and 4 lines, so 3 reach the top.
TEST_F(PageEdgesScenario, PageUpPassesALongLineAsFastAsPageDown)
{
    const std::string longLine = std::string(39999, 'x') + "\n";
    const std::string head = numberedLines(50, "line ", 4);
    ASSERT_TRUE(startOn(temp.write("app.log", head + longLine + head)));
    pressWith(VK_CONTROL, VK_NEXT);
    ASSERT_EQ(viewer().page.pageStart, 40500u + numberedLineStart(18));
    press(VK_PRIOR);
    EXPECT_EQ(viewer().page.pageStart, numberedLineStart(46));
    EXPECT_EQ(rowText(4), std::string(4095, 'x')) << "rows keep their width";
    int pageUps = 1;
    while (viewer().page.pageStart != 0 && pageUps < 20) {
        press(VK_PRIOR);
        ++pageUps;
    }
    EXPECT_EQ(pageUps, 3);
}

// The last page of a log ending in a long line holds the file's own last rows, and so does
// its export.
TEST_F(PageEdgesScenario, TheLastPageOfALongLastLineExportsOnlyItsOwnRows)
{
    const std::string lines = numberedLines(100, "line ", 4);
    const std::string longLine(10000, 'x');
    ASSERT_TRUE(startOn(temp.write("app.log", lines + longLine + "\n")));
    pressWith(VK_CONTROL, VK_NEXT);
    press(VK_RETURN);
    const std::string exported = TempFolder::read(temp.path() / "Tavrune.txt");
    std::string rows;
    for (int k = 71; k < 100; ++k)
        rows += lines.substr(numberedLineStart(k), 9) + "\r\n";
    rows += longLine.substr(0, 4095) + "\r\n" + longLine.substr(0, 4095) + "\r\n" +
            longLine.substr(0, 1810) + "\r\n";
    ASSERT_GT(exported.size(), rows.size());
    EXPECT_EQ(exported.substr(exported.size() - rows.size()), rows);
    EXPECT_EQ(exported.find("line 0070"), std::string::npos);
}

// A lineLimit of 32 from the configuration file in a maximised window of more rows: every
// move still works, before and after a visit to the end.
TEST_F(PageEdgesScenario, ALineLimitBelowTheRowCountKeepsEveryMove)
{
    std::ofstream(configFile(), std::ios::binary) << "32\r\n0\r\n0\r\n0\r\n1\r\n";
    ASSERT_TRUE(startOn(temp.write("app.log", numberedLines(500, "line ", 4))));
    const int32_t rows = viewer().layout.rowCount;
    ASSERT_GT(rows, 32);
    ASSERT_EQ(viewer().layout.lineLimit, 32);
    for (int k = 0; k < 5; ++k)
        press(VK_DOWN);
    press(VK_NEXT);
    EXPECT_EQ(viewer().page.pageStart, numberedLineStart(5 + rows));
    pressWith(VK_CONTROL, VK_NEXT);
    EXPECT_EQ(viewer().page.pageStart, numberedLineStart(500 - rows));
    press(VK_PRIOR);
    press(VK_DOWN);
    EXPECT_EQ(viewer().page.pageStart, numberedLineStart(500 - 2 * rows + 1));
    headlessWheel(-120);
    headlessPump();
    EXPECT_EQ(viewer().page.pageStart, numberedLineStart(500 - 2 * rows + 4)) << "3 lines a notch";
}

// A copy-and-truncate rotation empties the log while it is shown: a held Page Up costs a few
// reads a step, as on an empty file, instead of a stalled read per byte of lineLimit.
TEST_F(PageEdgesScenario, AHeldPageUpOnALogCutToNothingStaysCheap)
{
    const fs::path log = temp.write("app.log", wideLines(2000));
    ASSERT_TRUE(startOn(log));
    for (int k = 0; k < 20; ++k)
        press(VK_NEXT);
    fs::resize_file(log, 0);
    const long long before = readCallsSoFar();
    constexpr int Repeats = 50;
    headlessKeyDown(VK_PRIOR, Repeats);
    headlessKeyUp(VK_PRIOR);
    const HeadlessPump pump = headlessPump();
    const long long calls = readCallsSoFar() - before;
    EXPECT_GE(pump.dispatched, Repeats + 2);
    EXPECT_LT(calls, (Repeats + 1) * 32 * 16)
        << "a handful of reads a step, not lineLimit + 1 per search";
    headlessKeyPress(VK_ESCAPE);
    EXPECT_TRUE(headlessPump().quit);
}
