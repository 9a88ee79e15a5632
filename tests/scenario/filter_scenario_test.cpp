// The filter view (F4, Shift+F4) and the whole-file export (Ctrl+Enter) driven through the
// headless backend as a user would: the moves at both ends, keys served while a long scan
// runs, switching on and off with the place kept, follow, a truncation during a scan, the
// opposite view, and the export complete and stopped.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/entry.h"
#include "paging/line_counting.h"
#include "search/background_work.h"
#include "search/filter_running.h"
#include "search/filter_view.h"
#include "search/whole_export.h"
#include "scenario/scenario_support.h"
#include "state/status_note.h"

namespace fs = std::filesystem;

namespace
{

// 2000 lines "line NNNN", every seventh with " err" after it; starts[k] is line k's offset.
struct MarkedLog {
    std::string text;
    std::vector<FileOffset> starts;
    std::vector<int> marked; // the lines with " err", in order
};

MarkedLog markedLog(int count = 2000)
{
    MarkedLog log;
    for (int k = 0; k < count; ++k) {
        log.starts.push_back(log.text.size());
        char line[32];
        std::snprintf(line, sizeof line, "line %04d%s\n", k, k % 7 == 0 ? " err" : "");
        log.text += line;
        if (k % 7 == 0)
            log.marked.push_back(k);
    }
    return log;
}

std::string lineOf(int k)
{
    char line[32];
    std::snprintf(line, sizeof line, "line %04d%s", k, k % 7 == 0 ? " err" : "");
    return line;
}

// A file of many slices: "needle 1", a hole of zero bytes, "needle 2" at its end.
constexpr FileOffset SparseSize = FileOffset{512} << 20;

fs::path writeSparse(const TempFolder& temp)
{
    return writeHoledLog(temp, "sparse.log", "needle 1\nplain\n", SparseSize, "\nneedle 2\n");
}

void gatherAll()
{
    for (int slices = 0; filterGathering() && slices < 1000000; ++slices)
        runFilterSlice();
    headlessPump();
}

void pressShifted(int key)
{
    pressWith(VK_SHIFT, key);
    headlessKeyUp(key);
    headlessPump();
}

} // namespace

class FilterScenario : public ScenarioTest
{
  protected:
    void startOnMarked()
    {
        ASSERT_TRUE(startOn(temp.write("app.log", log.text)));
        type("err");
        rows = viewer().layout.rowCount;
        ASSERT_GT(rows, 5);
    }

    // The page shows the marked lines from the index'th on.
    void expectMarkedFrom(size_t index) const
    {
        for (int32_t row = 0; row < rows; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            if (index + static_cast<size_t>(row) < log.marked.size())
                EXPECT_EQ(rowText(row), lineOf(log.marked[index + static_cast<size_t>(row)]));
            else
                EXPECT_EQ(rowText(row), "");
        }
    }

    MarkedLog log = markedLog();
    int32_t rows = 0;
};

TEST_F(FilterScenario, MovesStopAtBothEndsAndSaySo)
{
    startOnMarked();
    press(VK_F4);
    gatherAll();
    expectMarkedFrom(0);
    EXPECT_EQ(viewer().page.pageStart, 0u);
    press(VK_UP);
    EXPECT_STREQ(statusNote(), NoMoreAboveNote);
    expectMarkedFrom(0);
    press(VK_DOWN);
    gatherAll();
    expectMarkedFrom(1);
    press(VK_NEXT);
    gatherAll();
    expectMarkedFrom(1 + static_cast<size_t>(rows));

    pressWith(VK_CONTROL, VK_NEXT);
    gatherAll();
    const size_t last = log.marked.size() - static_cast<size_t>(rows);
    expectMarkedFrom(last);
    EXPECT_STREQ(statusNote(), "") << "an end reached by the end key is no news";
    press(VK_DOWN);
    gatherAll();
    EXPECT_STREQ(statusNote(), NoMoreBelowNote);
    expectMarkedFrom(last);
    press(VK_PRIOR);
    gatherAll();
    expectMarkedFrom(last - static_cast<size_t>(rows));
    pressWith(VK_CONTROL, VK_PRIOR);
    gatherAll();
    expectMarkedFrom(0);
}

TEST_F(FilterScenario, TheWheelAndANewHeightGoByFilteredRows)
{
    startOnMarked();
    press(VK_F4);
    gatherAll();
    headlessWheel(-120); // a notch towards the user: three rows down
    headlessPump();
    gatherAll();
    expectMarkedFrom(3);
    headlessWheel(120);
    headlessPump();
    gatherAll();
    expectMarkedFrom(0);

    headlessResizeWindow(906, 644 + 180); // ten rows more
    headlessPump();
    gatherAll();
    headlessPump();
    rows = viewer().layout.rowCount;
    ASSERT_EQ(rows, 42);
    expectMarkedFrom(0);
}

TEST_F(FilterScenario, SwitchingOffKeepsThePlace)
{
    startOnMarked();
    press(VK_DOWN, 3);
    ASSERT_EQ(viewer().page.pageStart, log.starts[3]);
    press(VK_F4);
    gatherAll();
    EXPECT_EQ(rowText(0), lineOf(7)) << "the filter starts at the page's first row";
    press(VK_NEXT);
    gatherAll();
    const int firstShown = log.marked[1 + static_cast<size_t>(rows)];
    EXPECT_EQ(rowText(0), lineOf(firstShown));
    press(VK_F4);
    EXPECT_EQ(viewer().page.pageStart, log.starts[static_cast<size_t>(firstShown)]);
    EXPECT_EQ(rowText(1), lineOf(firstShown + 1)) << "the context of the first filtered row";

    press(VK_F4);
    gatherAll();
    press(VK_INSERT); // the cursor row, then down to the third row
    press(VK_DOWN, 2);
    gatherAll();
    const int32_t cursor = viewer().layout.cursorRow;
    ASSERT_GE(cursor, 0);
    const std::string cursorLine = rowText(cursor);
    press(VK_F4);
    EXPECT_EQ(rowText(0), cursorLine) << "the cursor row starts the normal page";
    EXPECT_EQ(viewer().layout.cursorRow, 0);
}

TEST_F(FilterScenario, F3LandsTheFilteredPageOnTheNextHit)
{
    startOnMarked();
    press(VK_F4);
    gatherAll();
    press(VK_F3);
    runMessageLoop();
    EXPECT_EQ(rowText(0), lineOf(7)) << "the filtered page starts at the hit below its first row";
    EXPECT_EQ(rowText(1), lineOf(14));
}

TEST_F(FilterScenario, CtrlGMovesTheFilteredPageToTheLine)
{
    startOnMarked();
    for (int slices = 0; lineCountRunning() && slices < 100000; ++slices)
        runLineCountSlice();
    press(VK_F4);
    gatherAll();
    pressWith(VK_CONTROL, 'G');
    headlessType(L"100");
    headlessPump();
    press(VK_RETURN); // line 100, whose offset is that of line 99 counted from 0
    gatherAll();
    EXPECT_EQ(rowText(0), lineOf(105)) << "the first matching row from line 100 on";
    EXPECT_EQ(rowText(1), lineOf(112));
}

// F7 reads the text anew, and the view gathers its rows again by the new reading: "0102|err"
// is in no row as a literal; as an expression it keeps the 15 marked lines up to line 98,
// then line 102, then the marked line 105.
TEST_F(FilterScenario, F7GathersThePageAgainByTheNewReading)
{
    ASSERT_TRUE(startOn(temp.write("app.log", log.text)));
    headlessType(L"0102|err"); // typed characters alone: type() would take digits for keys
    headlessPump();
    press(VK_F4);
    gatherAll();
    EXPECT_EQ(rowText(0), "") << "as a literal the text is in no row";
    press(VK_F7);
    gatherAll();
    EXPECT_EQ(rowText(0), lineOf(0));
    EXPECT_EQ(rowText(14), lineOf(98));
    EXPECT_EQ(rowText(15), lineOf(102));
    EXPECT_EQ(rowText(16), lineOf(105));
    press(VK_F7);
    gatherAll();
    EXPECT_EQ(rowText(0), "") << "a literal again";
}

TEST_F(FilterScenario, TheOppositeViewShowsTheOtherRows)
{
    startOnMarked();
    pressShifted(VK_F4);
    gatherAll();
    EXPECT_EQ(viewer().filter.view, FilterView::Opposite);
    EXPECT_STREQ(filterMark(), "filter not");
    EXPECT_EQ(rowText(0), lineOf(1));
    EXPECT_EQ(rowText(5), lineOf(6));
    EXPECT_EQ(rowText(6), lineOf(8));
    press(VK_F4);
    gatherAll();
    EXPECT_EQ(viewer().filter.view, FilterView::Matching) << "F4 goes to the other view";
    EXPECT_EQ(rowText(0), lineOf(7));
    press(VK_BACK, 3);
    gatherAll();
    EXPECT_STREQ(filterMark(), "filter all") << "an empty text keeps every row";
    EXPECT_EQ(rowText(0), lineOf(7));
    EXPECT_EQ(rowText(1), lineOf(8));
}

TEST_F(FilterScenario, KeysAreServedWhileALongScanRunsAndMovesReplaceIt)
{
    ASSERT_TRUE(startOn(writeSparse(temp)));
    type("needle");
    press(VK_F4);
    ASSERT_TRUE(filterGathering()) << "the hole takes many slices";
    EXPECT_EQ(rowText(0), "needle 1") << "the rows found so far show";
    EXPECT_EQ(std::string(viewer().filter.progress).rfind("filtering ", 0), 0u);

    press(VK_INSERT);
    EXPECT_EQ(viewer().layout.cursorRow, viewer().layout.rowCount / 2);
    press(VK_RIGHT);
    EXPECT_EQ(viewer().layout.columnOffset, 0) << "no row is wider than the page";
    EXPECT_TRUE(filterGathering()) << "keys that move nothing let the scan go on";

    type("x"); // "needlex": gathered again from the page's first row
    EXPECT_TRUE(filterGathering());
    EXPECT_EQ(rowText(0), "");
    press(VK_BACK);
    press(VK_F4);
    EXPECT_FALSE(filterGathering()) << "switching off ends the scan";
    EXPECT_EQ(viewer().page.pageStart, 0u);

    press(VK_F4);
    pressWith(VK_CONTROL, VK_NEXT); // the end: found from the end backwards
    EXPECT_EQ(runMessageLoop(), -1) << "the loop ends once nothing is left to do";
    EXPECT_FALSE(filterGathering());
    EXPECT_EQ(rowText(0), "needle 1");
    EXPECT_EQ(rowText(1), "needle 2");
}

TEST_F(FilterScenario, FollowShowsNewMatchingRowsAtTheBottom)
{
    const fs::path file = temp.write("app.log", log.text);
    ASSERT_TRUE(startOn(file));
    type("err");
    press(VK_F4);
    press(VK_F5);
    gatherAll();
    rows = viewer().layout.rowCount;
    expectMarkedFrom(log.marked.size() - static_cast<size_t>(rows));
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << "new plain\nnew err one\nnew plain\nnew err two\n";
    }
    headlessAdvance(1000);
    gatherAll();
    EXPECT_EQ(rowText(rows - 2), "new err one");
    EXPECT_EQ(rowText(rows - 1), "new err two");
    EXPECT_EQ(rowText(rows - 3), lineOf(log.marked.back()));
}

TEST_F(FilterScenario, ATruncationDuringAScanEndsItAtTheNewEnd)
{
    const fs::path file = writeSparse(temp);
    ASSERT_TRUE(startOn(file));
    type("needle");
    press(VK_F4);
    ASSERT_TRUE(filterGathering());
    fs::resize_file(file, 20);
    gatherAll();
    EXPECT_FALSE(filterGathering());
    EXPECT_EQ(rowText(0), "needle 1");
    EXPECT_EQ(rowText(1), "");
}

TEST_F(FilterScenario, CtrlEnterExportsEveryMatchingRowOfTheFile)
{
    startOnMarked();
    press(VK_F4);
    pressWith(VK_CONTROL, VK_RETURN);
    headlessKeyUp(VK_RETURN);
    runMessageLoop();
    EXPECT_FALSE(wholeExportRunning());
    EXPECT_TRUE(viewer().search.exportFlash) << "the flash says it is done";
    EXPECT_STREQ(statusNote(), "286 rows appended to Tavrune.txt");
    std::string expected; // the export file is text: each row ends in CR LF
    for (int k : log.marked)
        expected += lineOf(k) + "\r\n";
    const std::string exported = TempFolder::read(temp.path() / "Tavrune.txt");
    ASSERT_GE(exported.size(), expected.size());
    EXPECT_EQ(exported.substr(0, 9), "app.log [");
    EXPECT_EQ(exported.substr(exported.size() - expected.size()), expected)
        << "every match, and nothing of the page's Enter";

    pressShifted(VK_F4);
    pressWith(VK_CONTROL, VK_RETURN);
    runMessageLoop();
    const std::string both = TempFolder::read(temp.path() / "Tavrune.txt");
    EXPECT_EQ(both.substr(exported.size(), 13), "\r\nline 0001\r\n") << "the opposite rows follow";
}

TEST_F(FilterScenario, AMoveStopsTheExportWithWholeRows)
{
    ASSERT_TRUE(startOn(writeSparse(temp)));
    type("plain");
    pressShifted(VK_F4);
    pressWith(VK_CONTROL, VK_RETURN);
    ASSERT_TRUE(wholeExportRunning());
    // Slices until the first rows are taken (on the scan pool they come as its answers do).
    const WholeExportState& running = viewer().filter.wholeExport;
    for (int slices = 0; running.rowsInBlock + running.rowsWritten == 0 && slices < 10000; ++slices)
        runWholeExportSlice();
    ASSERT_TRUE(wholeExportRunning());
    press(VK_DOWN);
    EXPECT_FALSE(wholeExportRunning());
    EXPECT_EQ(std::string(statusNote()).rfind("export stopped: ", 0), 0u) << statusNote();
    const std::string exported = TempFolder::read(temp.path() / "Tavrune.txt");
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(exported.back(), '\n') << "never a torn row";
    EXPECT_NE(exported.find("\nneedle 1\r\n"), std::string::npos);
}
