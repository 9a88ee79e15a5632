// Ctrl+G and the line numbers driven through the headless backend as a user would: the
// prompt's keys (Esc closes it without quitting), each form it accepts, a jump ahead of the
// count that lands once the count arrives, its cancelling by a move, and the line-number mark.
#include <cstring>
#include <filesystem>
#include <string>

#include "app/entry.h"
#include "display/status_bar.h"
#include "paging/goto_input.h"
#include "paging/line_counting.h"
#include "scenario/scenario_support.h"
#include "state/status_note.h"

namespace fs = std::filesystem;

namespace
{

// Types ASCII text, each character as the layout's key gives it, into whatever takes the
// typed characters.
void typeText(const char* text)
{
    const std::wstring wide(text, text + std::strlen(text));
    headlessType(wide.c_str());
    headlessPump();
}

// The status line as the paint composes it.
std::string shownStatusLine()
{
    char line[StatusLineLength + 1];
    statusLine(verticalPercent(), horizontalPercent(), line);
    return line;
}

// Runs the count to its end, then lets the half second pass after which the count repaints
// what it found.
void countEverything()
{
    for (int slices = 0; lineCountRunning() && slices < 100000; ++slices)
        runLineCountSlice();
    headlessAdvance(600);
}

class GotoScenario : public ScenarioTest
{
  protected:
    // 10000 numbered lines of 10 bytes: line n (1 for the first) starts at 10 (n - 1).
    void startOnLines()
    {
        ASSERT_TRUE(startOn(temp.write("lines.log", numberedLines(10000, "line ", 4))));
    }

    // Ctrl+G, the text, Enter.
    static void goTo(const char* text)
    {
        pressWith(VK_CONTROL, 'G');
        typeText(text);
        press(VK_RETURN);
    }
};

} // namespace

TEST_F(GotoScenario, ThePromptTakesItsKeysAndEscClosesItWithoutQuitting)
{
    startOnLines();
    type("line");
    pressWith(VK_CONTROL, 'G');
    EXPECT_NE(shownStatusLine().find("go to: |"), std::string::npos);
    typeText("12x");
    press(VK_BACK);
    pressWith(VK_CONTROL, 'A');
    EXPECT_NE(shownStatusLine().find("go to: 12|"), std::string::npos);
    EXPECT_STREQ(viewer().search.searchText, "line") << "the search text is not typed into";
    const int32_t note = statusNoteColumn(89);
    EXPECT_TRUE(statusInk(cellLeft(note), cellLeft(note + 10))) << "the prompt is drawn";

    headlessKeyPress(VK_ESCAPE);
    const HeadlessPump pump = headlessPump();
    EXPECT_FALSE(pump.quit) << "Esc closes the prompt, not the program";
    EXPECT_FALSE(fs::exists(configFile()));
    EXPECT_EQ(shownStatusLine().find("go to:"), std::string::npos);
    EXPECT_FALSE(statusInk(cellLeft(note), cellLeft(note + 10)));
    EXPECT_EQ(viewer().page.pageStart, 0u);

    // Ctrl+G again closes it too; then typing goes to the search text once more.
    pressWith(VK_CONTROL, 'G');
    pressWith(VK_CONTROL, 'G');
    EXPECT_EQ(shownStatusLine().find("go to:"), std::string::npos);
    type("s");
    EXPECT_STREQ(viewer().search.searchText, "lines");
}

TEST_F(GotoScenario, EachFormOfThePromptGoesWhereItSays)
{
    startOnLines();
    countEverything();
    struct Case {
        const char* text;
        FileOffset pageStart;
    };
    const Case cases[] = {
        {"5000", 49990},                       // line 5000's first row
        {"1", 0},         {"50%", 50000},      // byte 50000 starts a line
        {"42.5%", 42500}, {"33.3333%", 33340}, // byte 33333 is inside a line: the next row
        {"@123", 120},                         // the row that holds byte 123
        {"@0x7b", 120},   {"@99999", 99990},   {"0%", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        press(VK_NEXT);
        goTo(c.text);
        EXPECT_EQ(viewer().page.pageStart, c.pageStart);
        EXPECT_STREQ(statusNote(), "");
    }
    goTo("100%");
    EXPECT_EQ(viewer().page.pageEnd, 100000u) << "the whole file is the last page";
}

TEST_F(GotoScenario, WhatThePromptCannotTakeIsSaidAndThePageStays)
{
    startOnLines();
    countEverything();
    press(VK_NEXT);
    const FileOffset page = viewer().page.pageStart;
    struct Case {
        const char* text;
        const char* note;
    };
    const Case cases[] = {
        {"hello", GotoHelpNote},
        {"", GotoHelpNote},
        {"0", GotoHelpNote},
        {"101%", GotoHelpNote},
        {"10001", "the file has 10000 lines"},
        {"@100000", "the file ends at @99999"},
        {"14:05", "no timestamps in the file's first 64 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        goTo(c.text);
        EXPECT_EQ(viewer().page.pageStart, page);
        EXPECT_STREQ(statusNote(), c.note);
    }
    press(VK_SHIFT);
    EXPECT_STREQ(statusNote(), "") << "a note lasts until the next key";
}

TEST_F(GotoScenario, EnterInThePromptExportsNothing)
{
    startOnLines();
    countEverything();
    type("line");
    goTo("20");
    EXPECT_EQ(viewer().page.pageStart, 190u);
    EXPECT_FALSE(viewer().search.exportFlash);
    EXPECT_FALSE(fs::exists(temp.path() / "Tavrune.txt"));
}

TEST_F(GotoScenario, AJumpAheadOfTheCountLandsWhenTheCountArrives)
{
    startOnLines();
    ASSERT_TRUE(lineCountRunning()) << "nothing counted while no slice ran";
    goTo("7000");
    EXPECT_EQ(viewer().page.pageStart, 0u);
    EXPECT_EQ(viewer().lineCount.pendingLine, 7000u);
    EXPECT_NE(shownStatusLine().find("to line 7000 0%"), std::string::npos);
    // A key that moves nothing leaves the jump waiting, and so do the search text's edits.
    press(VK_INSERT);
    EXPECT_EQ(viewer().lineCount.pendingLine, 7000u);
    type("x");
    press(VK_BACK);
    pressWith(VK_CONTROL, VK_BACK);
    EXPECT_EQ(viewer().lineCount.pendingLine, 7000u);
    EXPECT_EQ(runMessageLoop(), -1) << "the loop ends once the count is done";
    EXPECT_EQ(viewer().page.pageStart, 69990u);
    EXPECT_EQ(viewer().lineCount.pendingLine, 0u);
    EXPECT_NE(shownStatusLine().find("L7000 C7016 /10000"), std::string::npos) << shownStatusLine();
}

TEST_F(GotoScenario, AMoveCancelsAJumpWaitingForTheCount)
{
    startOnLines();
    goTo("7000");
    ASSERT_EQ(viewer().lineCount.pendingLine, 7000u);
    press(VK_DOWN);
    EXPECT_EQ(viewer().lineCount.pendingLine, 0u);
    runMessageLoop();
    EXPECT_EQ(viewer().page.pageStart, 10u) << "the page is where the move put it";
}

TEST_F(GotoScenario, TheMarkShowsTheProgressThenTheLinesAndTheTotal)
{
    startOnLines();
    EXPECT_NE(shownStatusLine().find("line 1 "), std::string::npos) << "counted to the page";
    press(VK_NEXT);
    EXPECT_NE(shownStatusLine().find("lines 0%"), std::string::npos) << "behind the page";
    countEverything();
    EXPECT_NE(shownStatusLine().find("line 33 of 10000"), std::string::npos);
    press(VK_INSERT);
    // Room for 19 columns between the marks' start and the centred search line: the short
    // form, as the long one takes 28.
    EXPECT_NE(shownStatusLine().find("L33 C49 /10000"), std::string::npos) << shownStatusLine();
    EXPECT_TRUE(statusInk(cellLeft(StatusMarkColumn), cellLeft(StatusMarkColumn + 6)));
}

TEST_F(GotoScenario, ATimeOnAGeneratedLogLandsOnItsLine)
{
    // A line a second from 2026-12-24 10:00:00; 11:00:00 is line 3601, 38 bytes a line.
    std::string text;
    for (int k = 0; k < 20000; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "2026-12-24 %02d:%02d:%02d event %05d\n", 10 + k / 3600,
                      k / 60 % 60, k % 60, k);
        text += line;
    }
    ASSERT_TRUE(startOn(temp.write("times.log", text)));
    goTo("11:00");
    EXPECT_EQ(viewer().page.pageStart, 3600u * 32);
    goTo("2026-12-24T10:00:05");
    EXPECT_EQ(viewer().page.pageStart, 5u * 32);
}

TEST_F(GotoScenario, TheTotalShowsHalfASecondAfterThePaintBeforeIt)
{
    startOnLines();
    const int before = markPixels();
    for (int slices = 0; lineCountRunning() && slices < 100000; ++slices)
        runLineCountSlice();
    headlessPump();
    EXPECT_EQ(markPixels(), before) << "no repaint right after the first screen";
    headlessAdvance(600);
    EXPECT_NE(markPixels(), before) << "the total has come: \"L1 /10000\" for \"line 1\"";
}

TEST_F(GotoScenario, EscEndsTheProgramWhileTheCountRuns)
{
    // A hole of 256 MiB between two lines: far more than one slice counts.
    const fs::path file = temp.path() / "big.log";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs("first line\n", out);
        std::fclose(out);
    }
    fs::resize_file(file, FileOffset{256} << 20);
    ASSERT_TRUE(startOn(file));
    runLineCountSlice();
    ASSERT_TRUE(lineCountRunning());
    headlessKeyPress(VK_ESCAPE);
    EXPECT_EQ(runMessageLoop(), 0);
    EXPECT_FALSE(lineCountComplete()) << "Esc came first";
    EXPECT_TRUE(fs::exists(configFile()));
}

TEST_F(GotoScenario, AFollowedLogThatGrowsIsCountedOn)
{
    const fs::path file = temp.write("grow.log", numberedLines(100, "line ", 4));
    ASSERT_TRUE(startOn(file));
    countEverything();
    ASSERT_EQ(countedLines(), 100u);
    press(VK_F5);
    {
        std::FILE* out = std::fopen(file.c_str(), "ab");
        ASSERT_NE(out, nullptr);
        std::fputs(numberedLines(50, "more ", 4).c_str(), out);
        std::fclose(out);
    }
    headlessAdvance(300); // past the poll's first tick, whether or not a notice came
    EXPECT_TRUE(lineCountRunning()) << "the growth is left to count";
    EXPECT_EQ(viewer().lineCount.counted, 1000u) << "counted on from the old end, not afresh";
    countEverything();
    EXPECT_EQ(countedLines(), 150u);
}
