// Saved state across runs: a run ended with Esc writes the configuration, and the next start
// on the same file comes back at the same page and column, also after the log has grown;
// a changed sampled byte sends it to the top; a resized window comes back at its size.
#include <csignal>
#include <cstring>
#include <fstream>
#include <sys/resource.h>

#include "document/document_opening.h"
#include "scenario/scenario_support.h"

namespace fs = std::filesystem;

namespace
{

class SavedStateScenario : public ScenarioTest
{
  protected:
    // Ends the run with Esc, then forgets everything a new process would not have.
    void endRun()
    {
        headlessKeyPress(VK_ESCAPE);
        const HeadlessPump pump = headlessPump();
        ASSERT_TRUE(pump.quit);
        closeDocument();
        if (viewer().rowFont != nullptr)
            DeleteObject(viewer().rowFont);
        headlessStart();
        resetViewerState();
    }

    // Pages down and scrolls right, then ends the run; returns where it stood.
    std::pair<FileOffset, int32_t> leaveAt(const fs::path& log)
    {
        EXPECT_TRUE(startOn(log));
        for (int key : {VK_NEXT, VK_NEXT, VK_NEXT, VK_RIGHT, VK_RIGHT}) {
            headlessKeyPress(key);
            headlessPump();
        }
        const std::pair<FileOffset, int32_t> place{viewer().page.pageStart,
                                                   viewer().layout.columnOffset};
        endRun();
        return place;
    }
};

} // namespace

TEST_F(SavedStateScenario, TheSameFileComesBackAtTheSamePageAndColumn)
{
    const fs::path log = temp.write("app.log", wideLines(400));
    const auto [page, column] = leaveAt(log);
    ASSERT_EQ(page, 3u * 32 * 201) << "three pages of 32 lines of 201 bytes";
    ASSERT_EQ(column, 2);

    ASSERT_TRUE(startOn(log));
    EXPECT_EQ(viewer().page.pageStart, page);
    EXPECT_EQ(viewer().layout.columnOffset, column);
    EXPECT_EQ(rowText(0), wideLines(97).substr(page, 200));
}

TEST_F(SavedStateScenario, AGrownLogComesBackWhereItWasLeft)
{
    const fs::path log = temp.write("app.log", wideLines(400));
    const FileOffset page = leaveAt(log).first;
    std::ofstream(log, std::ios::binary | std::ios::app) << wideLines(50);

    ASSERT_TRUE(startOn(log));
    EXPECT_EQ(viewer().page.pageStart, page);
}

TEST_F(SavedStateScenario, AChangedSampledByteOpensAtTheTop)
{
    const fs::path log = temp.write("app.log", wideLines(400));
    const FileOffset page = leaveAt(log).first;
    std::string bytes = TempFolder::read(log);
    bytes[page + 1] = 'z';
    temp.write("app.log", bytes);

    ASSERT_TRUE(startOn(log));
    EXPECT_EQ(viewer().page.pageStart, 0u);
    EXPECT_EQ(viewer().layout.columnOffset, 0);
}

// The log was replaced by a smaller file while the help text was shown: the next start does
// not open past its end, and the page can move.
TEST_F(SavedStateScenario, ALogReplacedBySmallerWhileTheHelpShowsOpensAtTheTop)
{
    const fs::path log = temp.write("app.log", wideLines(400));
    ASSERT_TRUE(startOn(log));
    for (int key : {VK_NEXT, VK_NEXT, VK_NEXT, VK_F1}) {
        headlessKeyPress(key);
        headlessPump();
    }
    ASSERT_TRUE(viewer().help.helpShown);
    temp.write("app.log", wideLines(60));
    endRun();

    ASSERT_TRUE(startOn(log));
    EXPECT_LT(viewer().page.pageStart, viewer().document.fileSize);
    headlessKeyPress(VK_DOWN);
    headlessPump();
    EXPECT_EQ(viewer().page.pageStart, 201u);
}

// A file name holding a line end is stored as an empty path line: the next start reads every
// other line in its place, so no search text appears that nobody typed.
TEST_F(SavedStateScenario, APathWithALineEndKeepsTheOtherLinesInPlace)
{
    const fs::path log = temp.write("app\nlog", wideLines(400));
    leaveAt(log);
    ASSERT_TRUE(startOn(log));
    EXPECT_STREQ(viewer().search.searchText, "");
    EXPECT_EQ(viewer().layout.lineLimit, DefaultLineLimit);
    EXPECT_EQ(viewer().layout.cursorRow, -1);
}

// Names outside Windows-1252 are stored as their own bytes, so two of them never pass the
// full-path test for each other.
TEST_F(SavedStateScenario, TwoNamesOutsideTheAnsiCodePageStayApart)
{
    const fs::path first = temp.write("\xe4\xb8\xad.log", wideLines(400));
    const fs::path second = temp.write("\xe6\x96\x87.log", wideLines(400));
    ASSERT_NE(leaveAt(first).first, 0u);
    ASSERT_TRUE(startOn(second));
    EXPECT_EQ(viewer().page.pageStart, 0u);
}

// Esc on a disk with no room left: the configuration of the last run stays whole, and the exit
// code tells that the save failed.
TEST_F(SavedStateScenario, AFullDiskAtExitKeepsTheLastConfiguration)
{
    const fs::path log = temp.write("app.log", wideLines(400));
    leaveAt(log);
    const std::string saved = TempFolder::read(configFile());
    ASSERT_FALSE(saved.empty());

    ASSERT_TRUE(startOn(log));
    headlessKeyPress(VK_NEXT);
    headlessPump();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    headlessKeyPress(VK_ESCAPE);
    const HeadlessPump pump = headlessPump();
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_TRUE(pump.quit);
    EXPECT_EQ(pump.exitCode, 1);
    EXPECT_EQ(TempFolder::read(configFile()), saved);
}

TEST_F(SavedStateScenario, AUtf8LogComesBackAtTheSameColumnOfCharacters)
{
    // Lines of a two-byte letter and 150 wide characters: 452 bytes, 301 columns.
    std::string text;
    for (int line = 0; line < 400; ++line) {
        text += "\xC3\xBC";
        for (int k = 0; k < 150; ++k)
            text += "\xE6\x97\xA5";
        text += "\n";
    }
    const fs::path log = temp.write("utf8.log", text);
    const auto [page, column] = leaveAt(log);
    ASSERT_EQ(page, 3u * 32 * 453);
    ASSERT_EQ(column, 2) << "two columns: the letter and the first half of a wide character";

    ASSERT_TRUE(startOn(log));
    EXPECT_TRUE(viewer().document.utf8);
    EXPECT_EQ(viewer().page.pageStart, page);
    EXPECT_EQ(viewer().layout.columnOffset, column);
}

// A resized window comes back at its size; a stored size the screen cannot hold is fitted to
// it, and one below the smallest grows to it.
TEST_F(SavedStateScenario, AResizedWindowComesBackAtItsSize)
{
    const fs::path log = temp.write("app.log", wideLines(400));
    ASSERT_TRUE(startOn(log));
    headlessResizeWindow(1200, 800);
    headlessPump();
    endRun();
    const std::string saved = TempFolder::read(configFile());
    EXPECT_NE(saved.find("\nwidth=1194\nheight=775\n"), std::string::npos) << saved;

    ASSERT_TRUE(startOn(log));
    RECT client{};
    GetClientRect(headlessMainWindow(), &client);
    EXPECT_EQ(client.right, 1194);
    EXPECT_EQ(client.bottom, 775);
    EXPECT_EQ(viewer().layout.rowCount, 40);
    EXPECT_EQ(viewer().layout.columnCount, 118);
    EXPECT_EQ(rowText(39), wideLines(40).substr(39 * 201, 200));
    endRun();

    std::string text = TempFolder::read(configFile());
    text.replace(text.find("width=1194"), 10, "width=9000");
    text.replace(text.find("height=775"), 10, "height=50");
    std::ofstream(configFile(), std::ios::binary) << text;
    ASSERT_TRUE(startOn(log));
    GetClientRect(headlessMainWindow(), &client);
    EXPECT_EQ(client.right, GetSystemMetrics(SM_CXFULLSCREEN));
    EXPECT_EQ(client.bottom, 114);
    EXPECT_EQ(viewer().layout.rowCount, 5);
}

// The whole search text comes back, beyond ASCII too, and so does any-case matching, which is
// saved as a setting after the eleven lines.
TEST_F(SavedStateScenario, TheSearchTextAndAnyCaseComeBack)
{
    const fs::path log = temp.write("app.log", wideLines(400));
    ASSERT_TRUE(startOn(log));
    const std::string text = "Z\xC3\xBCrich request 0123456789abcdef0123456789abcdef";
    std::strcpy(viewer().search.searchText, text.c_str());
    headlessKeyPress(VK_F6);
    headlessPump();
    endRun();
    const std::string saved = TempFolder::read(configFile());
    EXPECT_NE(saved.find("\r\n" + text + "\nanycase=1\n"), std::string::npos) << saved;

    ASSERT_TRUE(startOn(log));
    EXPECT_EQ(std::string(viewer().search.searchText), text);
    EXPECT_TRUE(viewer().search.anyCase);
    headlessKeyPress(VK_F6);
    headlessPump();
    endRun();
    EXPECT_EQ(TempFolder::read(configFile()).find("anycase"), std::string::npos)
        << "off: the setting is left out";
}
