// F3 and Shift+F3 driven through the headless backend as a user would: the page and columns a
// find lands on and their colours, "not found", the keys and actions that end a running find,
// keys and paints served while a long find runs, a key answered within 20 ms while the scan
// pool's workers scan, and finds in the help text and after a drop.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "app/entry.h"
#include "display/status_bar.h"
#include "document/follow.h"
#include "document/follow_wake.h"
#include "search/find_progress.h"
#include "search/find_running.h"
#include "scenario/key_wait_support.h"
#include "scenario/scenario_support.h"
#include "state/status_note.h"

namespace fs = std::filesystem;

namespace
{

// 100 lines of 10 bytes ("line NNNN"); line 50 holds "disk error" (its match at column 5),
// line 70 is 300 bytes wide with "error" at column 250.
constexpr FileOffset Line50 = 500;
constexpr FileOffset Line70 = 701;

std::string lines()
{
    std::string text;
    for (int k = 0; k < 100; ++k) {
        if (k == 50) {
            text += "disk error\n"; // 11 bytes: later lines start one byte further on
        } else if (k == 70) {
            std::string wide(300, '.');
            wide.replace(250, 5, "error");
            text += wide + "\n";
        } else {
            char line[16];
            std::snprintf(line, sizeof line, "line %04d\n", k);
            text += line;
        }
    }
    return text;
}

// A file larger than many slices: a first line, a hole of zeros, and "the needle" at its end.
constexpr FileOffset SparseSize = FileOffset{512} << 20;
constexpr FileOffset NeedleLine = SparseSize - 11;

fs::path writeSparse(const TempFolder& temp, FileOffset size = SparseSize)
{
    return writeHoledLog(temp, "sparse.log", "first line\n", size, "\nthe needle\n");
}

// Runs the loop's turns until the running find ends: the workers' answer may come after the
// slice the find's key runs itself (a loaded machine, ThreadSanitizer's slower threads).
void finishFind()
{
    for (int32_t turn = 0; findRunning() && turn < 1000000; ++turn) {
        headlessPump();
        runFindSlice();
    }
}

// A find key, and the find run to its end.
void pressFind(int virtualKey)
{
    press(virtualKey);
    finishFind();
}

} // namespace

using FindScenario = ScenarioTest;

TEST_F(FindScenario, F3AndShiftF3LandOnTheRowsAndColumnsOfTheHits)
{
    const std::string text = lines();
    ASSERT_EQ(text.find("disk error"), Line50);
    ASSERT_EQ(text.find("....error"), Line70 + 246);
    ASSERT_TRUE(startOn(temp.write("lines.log", text)));
    type("error");

    pressFind(VK_F3);
    EXPECT_EQ(viewer().page.pageStart, Line50);
    EXPECT_EQ(viewer().layout.columnOffset, 0);
    EXPECT_EQ(rowBackground(0, 86), MatchBackground);
    EXPECT_TRUE(cellHas(0, 5, Red));
    EXPECT_TRUE(cellHas(0, 9, Red));
    EXPECT_FALSE(cellHas(0, 4, Red));

    pressFind(VK_F3);
    EXPECT_EQ(viewer().page.pageStart, Line70);
    // Column 250 would go a third into the view (offset 221), but the widest row of the page
    // (300 bytes) ends at the right edge first: the offset is 300 - 89.
    EXPECT_EQ(viewer().layout.columnOffset, 211);
    EXPECT_EQ(rowBackground(0, 86), MatchBackground);
    EXPECT_TRUE(cellHas(0, 39, Red));
    EXPECT_TRUE(cellHas(0, 43, Red));
    EXPECT_FALSE(cellHas(0, 44, Red));

    pressWith(VK_SHIFT, VK_F3);
    finishFind();
    EXPECT_EQ(viewer().page.pageStart, Line50);
    EXPECT_EQ(viewer().layout.columnOffset, 0);
    EXPECT_TRUE(cellHas(0, 5, Red));

    // The next move starts from the found page, as after any other move.
    press(VK_DOWN);
    EXPECT_EQ(viewer().page.pageStart, Line50 + 11);
}

TEST_F(FindScenario, NotFoundLeavesThePageAndSaysSoUntilTheNextKey)
{
    ASSERT_TRUE(startOn(temp.write("lines.log", lines())));
    press(VK_NEXT);
    const FileOffset page = viewer().page.pageStart;
    type("zebra");
    pressFind(VK_F3);
    EXPECT_EQ(viewer().page.pageStart, page);
    EXPECT_STREQ(statusNote(), NotFoundNote);
    const int32_t note = statusNoteColumn(89);
    EXPECT_TRUE(statusInk(cellLeft(note), cellLeft(note + 9))) << "the note is drawn";

    press(VK_SHIFT);
    EXPECT_STREQ(statusNote(), "");
    EXPECT_FALSE(statusInk(cellLeft(note), cellLeft(note + 9)));

    pressWith(VK_SHIFT, VK_F3);
    finishFind();
    EXPECT_STREQ(statusNote(), NotFoundNote) << "backward too";
}

TEST_F(FindScenario, AnEmptySearchTextMakesF3SayThereIsNothingToFind)
{
    ASSERT_TRUE(startOn(temp.write("lines.log", lines())));
    press(VK_F3);
    EXPECT_EQ(viewer().page.pageStart, 0u);
    EXPECT_FALSE(findRunning());
    EXPECT_STREQ(statusNote(), NothingToFindNote);
}

// While a long find runs, keys are handled and painted between its slices, the status bar
// shows its progress, and the loop carries it to the hit.
TEST_F(FindScenario, KeysAndPaintsAreServedWhileALongFindRuns)
{
    ASSERT_TRUE(startOn(writeSparse(temp)));
    type("needle");
    press(VK_F3);
    ASSERT_TRUE(findRunning());
    EXPECT_EQ(std::string(viewer().find.progress).rfind("finding ", 0), 0u);
    const int32_t note = statusNoteColumn(89);
    EXPECT_TRUE(statusInk(cellLeft(note), cellLeft(note + 8))) << "the progress is drawn";

    const int presents = headlessPresentCount();
    press(VK_INSERT);
    EXPECT_EQ(viewer().layout.cursorRow, 16);
    EXPECT_EQ(rowBackground(16, 86), CursorBackground);
    EXPECT_GT(headlessPresentCount(), presents);
    EXPECT_TRUE(findRunning()) << "a key that moves nothing lets the find go on";

    EXPECT_EQ(runMessageLoop(), -1) << "the loop ends only once nothing is left to do";
    EXPECT_FALSE(findRunning());
    EXPECT_EQ(viewer().page.pageStart, NeedleLine);
    EXPECT_EQ(rowBackground(0, 86), MatchBackground);
    EXPECT_EQ(viewer().layout.cursorRow, 16);
    EXPECT_FALSE(statusInk(cellLeft(note), cellLeft(note + 8))) << "the progress is gone";
}

// While the workers scan gigabytes, the loop waits for their answers a slice at a time, so a
// key that comes at any moment waits at most one slice: turns end within 20 ms, and keys fed
// between turns are answered within 20 ms while the find goes on. A machine whose cores other
// builds and tests share delays a thread now and then, so the middle turn and the middle
// answer are held to it; a slice that waited for a chunk's read or for a cancel would fail.
TEST_F(FindScenario, AKeyIsAnsweredWithin20MsWhileTheWorkersScan)
{
    constexpr FileOffset Size = FileOffset{2} << 30;
    ASSERT_TRUE(startOn(writeSparse(temp, Size)));
    type("needle");
    press(VK_F3);
    ASSERT_TRUE(viewer().find.chunks.running) << "the scan pool takes the find";
    const KeyWaits waits = keyWaitsWhile(findRunning);
    EXPECT_TRUE(waits.keptRunning) << "the keys let the find go on";
    ASSERT_EQ(waits.answers.size(), 5u) << "the find outlasts the keys";
    EXPECT_LT(share(waits.turns, 0.5), 20.0);
    EXPECT_LT(share(waits.answers, 0.5), 20.0);
    EXPECT_EQ(viewer().page.pageStart, Size - 11) << "the find lands on the needle";
}

// A key or action that moves the page, changes the search text or shows another file ends a
// running find: the page is where that action put it, never at the hit, and the status bar
// says "find stopped".
struct CancelCase {
    const char* name;
    std::function<void(const fs::path&)> act;
    std::function<void()> check;
};

// Names the case in test listings.
void PrintTo(const CancelCase& c, std::ostream* out)
{
    *out << c.name;
}

class FindCancelScenario : public ScenarioTest, public ::testing::WithParamInterface<CancelCase>
{
};

TEST_P(FindCancelScenario, EndsTheRunningFind)
{
    const fs::path other = temp.write("other.log", lines());
    ASSERT_TRUE(startOn(writeSparse(temp)));
    type("needle");
    press(VK_F3);
    ASSERT_TRUE(findRunning());
    GetParam().act(other);
    headlessPump();
    EXPECT_FALSE(findRunning());
    EXPECT_STREQ(statusNote(), "find stopped");
    runMessageLoop();
    EXPECT_NE(viewer().page.pageStart, NeedleLine);
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, FindCancelScenario,
    ::testing::Values(
        CancelCase{"Down", [](const fs::path&) { headlessKeyPress(VK_DOWN); },
                   [] { EXPECT_EQ(viewer().page.pageStart, 11u); }},
        CancelCase{"Right", [](const fs::path&) { headlessKeyPress(VK_RIGHT); },
                   [] { EXPECT_EQ(viewer().layout.columnOffset, 1); }},
        CancelCase{"typing", [](const fs::path&) { headlessType(L"s"); },
                   [] { EXPECT_STREQ(viewer().search.searchText, "needles"); }},
        CancelCase{"a paste",
                   [](const fs::path&) {
                       headlessSetClipboard(L"s");
                       headlessKeyDown(VK_CONTROL);
                       headlessKeyPress('V');
                       headlessKeyUp(VK_CONTROL);
                   },
                   [] { EXPECT_STREQ(viewer().search.searchText, "needles"); }},
        CancelCase{"Backspace", [](const fs::path&) { headlessKeyPress(VK_BACK); },
                   [] { EXPECT_STREQ(viewer().search.searchText, "needl"); }},
        CancelCase{"F3 again", [](const fs::path&) { headlessKeyPress(VK_F3); },
                   [] { EXPECT_EQ(viewer().page.pageStart, 0u); }},
        CancelCase{"F1", [](const fs::path&) { headlessKeyPress(VK_F1); },
                   [] { EXPECT_TRUE(viewer().help.helpShown); }},
        // Three rows down: the first line, then two reads of 4095 zero bytes.
        CancelCase{"the wheel", [](const fs::path&) { headlessWheel(-120); },
                   [] { EXPECT_EQ(viewer().page.pageStart, 11u + 2 * 4095u); }},
        CancelCase{"a right-button drag",
                   [](const fs::path&) {
                       headlessMovePointerToClient(450, 200);
                       headlessButtonDown(MouseButton::Right);
                   },
                   [] { EXPECT_TRUE(viewer().input.dragScrolling); }},
        CancelCase{"a drop",
                   [](const fs::path& file) {
                       const std::wstring path = file.wstring();
                       const wchar_t* paths[] = {path.c_str()};
                       headlessDropFiles(paths, 1);
                   },
                   [] { EXPECT_EQ(std::wstring(viewer().document.documentName), L"other.log"); }},
        CancelCase{"Esc", [](const fs::path&) { headlessKeyPress(VK_ESCAPE); },
                   [] { EXPECT_EQ(viewer().document.file, nullptr) << "it still quits"; }}),
    [](const ::testing::TestParamInfo<CancelCase>& param) {
        std::string name = param.param.name;
        for (char& c : name)
            if (std::isalnum(static_cast<unsigned char>(c)) == 0)
                c = '_';
        return name;
    });

// Holding F3 walks from hit to hit, each repeat starting the next find once the last has
// landed, and lets a long find run; a new press ends it, also after the window lost the focus
// while F3 was held.
TEST_F(FindScenario, HoldingF3WalksOnAndLetsALongFindRun)
{
    ASSERT_TRUE(startOn(temp.write("lines.log", lines())));
    type("error");
    headlessKeyDown(VK_F3, 1);
    headlessPump();
    EXPECT_EQ(viewer().page.pageStart, Line70) << "the repeat went on to the second hit";
    headlessKeyDown(VK_F3, 0);
    headlessPump();
    headlessKeyUp(VK_F3);
    headlessPump();
    EXPECT_STREQ(statusNote(), NotFoundNote);

    const std::wstring sparse = writeSparse(temp).wstring();
    const wchar_t* paths[] = {sparse.c_str()};
    ASSERT_TRUE(headlessDropFiles(paths, 1));
    headlessPump();
    for (int k = 0; k < 5; ++k)
        press(VK_BACK);
    type("needle");
    headlessKeyDown(VK_F3, 3);
    headlessPump();
    EXPECT_TRUE(findRunning()) << "repeats of the held key do not end it";
    headlessFocusLoss();
    headlessFocusGain();
    headlessKeyDown(VK_F3);
    headlessPump();
    EXPECT_FALSE(findRunning()) << "a new press ends it";
    EXPECT_EQ(viewer().page.pageStart, 0u);
}

// Following the log, a file cut under a running find is read again from its start: the find,
// whose offsets belong to the content that is gone, ends.
TEST_F(FindScenario, AFollowedLogReadAgainEndsTheRunningFind)
{
    const fs::path log = writeSparse(temp);
    ASSERT_TRUE(startOn(log));
    type("needle");
    press(VK_F5);
    ASSERT_TRUE(viewer().follow.on);
    headlessKeyDown(VK_CONTROL);
    press(VK_PRIOR);
    headlessKeyUp(VK_CONTROL);
    press(VK_F3);
    ASSERT_TRUE(findRunning());
    fs::resize_file(log, 100);
    headlessAdvance(FollowPollMilliseconds);
    EXPECT_FALSE(findRunning());
    EXPECT_EQ(viewer().document.fileSize, 100u);
}

TEST_F(FindScenario, F3FindsInTheHelpText)
{
    ASSERT_TRUE(startWithoutFile());
    ASSERT_TRUE(viewer().help.helpShown || viewer().document.readmeAtStart);
    const std::string help = TempFolder::read(dataFolder() / "readme.txt");
    const size_t firstLineEnd = help.find('\n');
    const size_t hit = help.find("export", firstLineEnd);
    ASSERT_NE(hit, std::string::npos);
    const size_t lineStart = help.rfind('\n', hit) + 1;
    type("export");
    pressFind(VK_F3);
    EXPECT_EQ(viewer().page.pageStart, lineStart);
    EXPECT_EQ(rowBackground(0, 86), MatchBackground);
}

TEST_F(FindScenario, F3FindsInADroppedFile)
{
    ASSERT_TRUE(startOn(temp.write("first.log", "error first\n")));
    const fs::path dropped = temp.write("dropped.log", lines());
    const std::wstring path = dropped.wstring();
    const wchar_t* paths[] = {path.c_str()};
    ASSERT_TRUE(headlessDropFiles(paths, 1));
    headlessPump();
    type("error");
    pressFind(VK_F3);
    EXPECT_EQ(viewer().page.pageStart, Line50);
    EXPECT_EQ(rowBackground(0, 86), MatchBackground);
}

// A progress line rewritten with CRs, and a file whose lines all end in a lone CR: every
// record is shown, found and reached by the moves.
TEST_F(FindScenario, TextAfterALoneCrIsShownAndFound)
{
    ASSERT_TRUE(startOn(temp.write("progress.log", "start\nprogress 10%\rerror: disk full\n")));
    EXPECT_EQ(rowText(1), "progress 10%");
    EXPECT_EQ(rowText(2), "error: disk full");
    type("error");
    pressFind(VK_F3);
    EXPECT_EQ(viewer().page.pageStart, 19u);
    EXPECT_TRUE(cellHas(0, 0, Red));
    EXPECT_STREQ(statusNote(), "");
}

TEST_F(FindScenario, ACrOnlyFileShowsEveryRecord)
{
    std::string records;
    for (int k = 0; k < 200; ++k)
        records += (k == 150 ? std::string("the needle") : numberedLine(k, "record ", 3)) + "\r";
    ASSERT_TRUE(startOn(temp.write("mac.log", records)));
    const int32_t rows = viewer().layout.rowCount;
    for (int32_t row = 0; row < rows; ++row)
        EXPECT_EQ(rowText(row), numberedLine(row, "record ", 3)) << "row " << row;
    pressWith(VK_CONTROL, VK_NEXT);
    EXPECT_EQ(rowText(rows - 1), "record 199");
    press(VK_PRIOR);
    EXPECT_EQ(rowText(rows - 1), numberedLine(199 - rows, "record ", 3));
    type("needle");
    pressFind(VK_F3);
    EXPECT_EQ(rowText(0), "the needle");
    EXPECT_EQ(viewer().page.pageStart, 150u * 11);
}

// The file was cut far below the page while follow is off: a backward find, or a page up,
// meets the end before the measured size, and the viewer takes the real size and shows the
// last page instead of a blank one that no key leaves.
TEST_F(FindScenario, AFindOrAMoveAfterTheFileShrankShowsItsLastPage)
{
    for (const bool byFind : {true, false}) {
        SCOPED_TRACE(byFind ? "a backward find" : "Page Up");
        const fs::path log = temp.write("cut.log", numberedLines(20000, "line ", 4));
        ASSERT_TRUE(startOn(log));
        pressWith(VK_CONTROL, VK_NEXT);
        ASSERT_EQ(rowText(viewer().layout.rowCount - 1), "line 9999");
        fs::resize_file(log, 100 * 10);
        if (byFind) {
            type("zebra");
            pressWith(VK_SHIFT, VK_F3);
            finishFind();
            EXPECT_STREQ(statusNote(), NotFoundNote);
        } else {
            press(VK_PRIOR);
        }
        headlessPump();
        EXPECT_EQ(viewer().document.fileSize, 1000u);
        const int32_t last = viewer().layout.rowCount - 1;
        EXPECT_EQ(rowText(last), "line 0099");
        EXPECT_EQ(rowText(0), numberedLine(100 - viewer().layout.rowCount, "line ", 4));
        press(VK_PRIOR);
        EXPECT_EQ(viewer().page.pageStart, (100u - 2 * static_cast<unsigned>(last + 1)) * 10)
            << "Page Up leaves the last page";
        TearDown();
        SetUp();
    }
}
