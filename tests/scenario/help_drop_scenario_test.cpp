// F1 and dropped files driven through the headless backend as a user would: the help text and
// back to the same page and column, a held F1, F1 after a start without a file and after a
// drop, and a drop of several files with the search text and the export that follow it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenario/scenario_support.h"

namespace fs = std::filesystem;

namespace
{

// Every pixel of the page rows, above the status bar.
std::vector<COLORREF> pagePixels()
{
    // The vector runs row by row from the top left, so two of them compare equal only when every
    // pixel has the same colour in the same place.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < StatusTop; ++y)
        for (int x = 0; x < 900; ++x)
            pixels.push_back(headlessPixel(x, y));
    return pixels;
}

// Drops the files in one gesture, in list order, and pumps the messages so that callers can check
// the result at once. The return value is the headless drop's own answer, taken before the pump.
bool drop(std::initializer_list<fs::path> files)
{
    std::vector<std::wstring> paths;
    for (const fs::path& file : files)
        paths.push_back(file.wstring());
    // The pointers are collected only once `paths` is complete: a push_back that grows the vector
    // moves its strings, and a short string's characters move with it, which would leave earlier
    // pointers dangling.
    std::vector<const wchar_t*> pointers;
    for (const std::wstring& path : paths)
        pointers.push_back(path.c_str());
    const bool dropped = headlessDropFiles(pointers.data(), static_cast<int>(pointers.size()));
    headlessPump();
    return dropped;
}

} // namespace

class HelpDropScenario : public ScenarioTest
{
  protected:
    // The first line of the help text the build ships in the data folder.
    static std::string helpFirstLine()
    {
        std::string text = TempFolder::read(dataFolder() / "readme.txt");
        // Cuts at the first CR or LF, because rowText gives a row without its line end. A text
        // with no line end is returned whole.
        return text.substr(0, text.find_first_of("\r\n"));
    }
};

TEST_F(HelpDropScenario, F1ThereAndBackReturnsToTheSamePageAndColumn)
{
    // Each line has 200 characters, wider than the window, so the Right key has columns to scroll
    // into.
    ASSERT_TRUE(startOn(temp.write("wide.log", wideLines(200))));
    press(VK_NEXT, 2);
    press(VK_RIGHT, 3);
    // `page` refers to the live state and follows each key, while `pageStart` is a copy that keeps
    // the place to come back to.
    const PageState& page = viewer().page;
    const FileOffset pageStart = page.pageStart;
    // The log must have left its top, or a return that merely reopened it at offset 0 would pass
    // too.
    ASSERT_GT(pageStart, 0u);
    ASSERT_EQ(viewer().layout.columnOffset, 3);
    const std::string firstRow = rowText(0);
    const std::vector<COLORREF> before = pagePixels();

    press(VK_F1);
    EXPECT_TRUE(viewer().help.helpShown);
    EXPECT_EQ(rowText(0), helpFirstLine());
    EXPECT_EQ(page.pageStart, 0u);
    EXPECT_EQ(viewer().layout.columnOffset, 0);
    EXPECT_STREQ(headlessTitle(), L"Tavrune: help (F1 returns to wide.log)")
        << "the title says how to go back to the log";
    EXPECT_NE(pagePixels(), before);

    press(VK_F1);
    EXPECT_FALSE(viewer().help.helpShown);
    EXPECT_STREQ(headlessTitle(), L"Tavrune: wide.log");
    EXPECT_EQ(page.pageStart, pageStart);
    EXPECT_EQ(viewer().layout.columnOffset, 3);
    EXPECT_EQ(rowText(0), firstRow);
    EXPECT_EQ(pagePixels(), before) << "the same page, drawn from the same column";
}

TEST_F(HelpDropScenario, HoldingF1SwitchesOnce)
{
    ASSERT_TRUE(startOn(temp.write("many.log", numberedLines(100, "line ", 4))));
    headlessKeyDown(VK_F1, 9);
    headlessPump();
    EXPECT_TRUE(viewer().help.helpShown);
    EXPECT_EQ(rowText(0), helpFirstLine());
    headlessKeyUp(VK_F1);
    headlessPump();
    EXPECT_TRUE(viewer().help.helpShown) << "the release switches nothing";

    // An even count tells the cases apart: if every repeat switched, four switches would end on
    // the help text again, whereas one switch ends on the log.
    headlessKeyDown(VK_F1, 4);
    headlessKeyUp(VK_F1);
    headlessPump();
    EXPECT_FALSE(viewer().help.helpShown);
    EXPECT_EQ(rowText(0), "line 0000");
}

TEST_F(HelpDropScenario, F1IsIgnoredWithoutAFileAndWorksAfterADrop)
{
    ASSERT_TRUE(startWithoutFile());
    const std::wstring helpPath = viewer().document.documentPath;
    press(VK_NEXT);
    const FileOffset pageStart = viewer().page.pageStart;
    // A page away from the top makes a reopening visible, since that would set pageStart back to
    // 0.
    ASSERT_GT(pageStart, 0u);
    press(VK_F1);
    EXPECT_FALSE(viewer().help.helpShown);
    EXPECT_EQ(viewer().document.documentPath, helpPath);
    EXPECT_EQ(viewer().page.pageStart, pageStart) << "F1 neither reopens nor moves the page";

    ASSERT_TRUE(drop({temp.write("dropped.log", numberedLines(100, "line ", 4))}));
    ASSERT_EQ(rowText(0), "line 0000");
    press(VK_F1);
    EXPECT_TRUE(viewer().help.helpShown);
    EXPECT_EQ(rowText(0), helpFirstLine());
    press(VK_F1);
    EXPECT_FALSE(viewer().help.helpShown);
    EXPECT_EQ(rowText(0), "line 0000");
}

TEST_F(HelpDropScenario, ADropShowsTheFirstFileFromTheTopAndExportsBesideIt)
{
    ASSERT_TRUE(startOn(temp.write("first.log", numberedLines(400, "line ", 4))));
    type("line");
    // Leaves the top of the first log, so that the zero pageStart after the drop comes from the
    // drop itself.
    press(VK_NEXT, 3);
    headlessKeyPress(VK_RETURN);
    headlessPump();
    const fs::path firstExport = temp.path() / "Tavrune.txt";
    const std::string firstExported = TempFolder::read(firstExport);
    // rfind with position 0 tests only for a prefix: it gives 0 on a match at the start and npos
    // otherwise.
    ASSERT_EQ(firstExported.rfind("first.log [", 0), 0u);

    // A second folder gives the next export a Tavrune.txt of its own, so the first one can be
    // compared byte for byte afterwards.
    fs::create_directories(temp.path() / "other folder");
    const fs::path dropped = temp.write("other folder/second file.log", "zero\none\ntwo\n");
    const fs::path also = temp.write("third.log", numberedLines(50, "line ", 4));
    ASSERT_TRUE(drop({dropped, also}));

    EXPECT_STREQ(headlessTitle(), L"Tavrune: second file.log");
    EXPECT_EQ(viewer().document.documentPath, dropped.wstring());
    EXPECT_EQ(viewer().page.pageStart, 0u);
    EXPECT_EQ(rowText(0), "zero");
    EXPECT_EQ(rowText(2), "two");
    EXPECT_STREQ(viewer().search.searchText, "line");

    headlessKeyPress(VK_RETURN);
    headlessPump();
    const std::string exported = TempFolder::read(temp.path() / "other folder" / "Tavrune.txt");
    EXPECT_EQ(exported.rfind("second file.log [", 0), 0u) << exported;
    EXPECT_EQ(TempFolder::read(firstExport), firstExported) << "the first folder's export is done";
}

TEST_F(HelpDropScenario, ADropWhileTheHelpTextIsShownLeavesTheHelpText)
{
    ASSERT_TRUE(startOn(temp.write("first.log", numberedLines(400, "line ", 4))));
    press(VK_NEXT);
    press(VK_F1);
    ASSERT_TRUE(viewer().help.helpShown);
    ASSERT_TRUE(drop({temp.write("dropped.log", "zero\none\n")}));
    EXPECT_FALSE(viewer().help.helpShown);
    EXPECT_EQ(rowText(0), "zero");

    // F1 now sets the dropped file aside: the first log is not shown again.
    press(VK_F1);
    EXPECT_TRUE(viewer().help.helpShown);
    EXPECT_EQ(rowText(0), helpFirstLine());
    press(VK_F1);
    EXPECT_EQ(rowText(0), "zero");
    EXPECT_EQ(viewer().page.pageStart, 0u);
}

// A dropped path of 1100 characters opens its file: drops are not cut at 1023 characters.
TEST_F(HelpDropScenario, ADroppedLongPathOpensItsFile)
{
    ASSERT_TRUE(startOn(temp.write("first.log", "first\n")));
    fs::path folder = temp.path();
    // Each turn adds a separator and 100 letters, so the folder ends at 1100 to 1200 characters
    // while each name stays below the usual limit of 255 bytes.
    while (folder.native().size() < 1100)
        folder /= std::string(100, 'd');
    fs::create_directories(folder);
    const fs::path log = folder / "deep.log";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the drop opens it.
    std::ofstream(log) << "deep line\n";
    // The wide string needs a name: a pointer into a temporary would dangle before the drop reads
    // it.
    const std::wstring path = log.wstring();
    const wchar_t* paths[] = {path.c_str()};
    ASSERT_TRUE(headlessDropFiles(paths, 1));
    headlessPump();
    EXPECT_NE(viewer().document.file, nullptr);
    EXPECT_EQ(rowText(0), "deep line");
}
