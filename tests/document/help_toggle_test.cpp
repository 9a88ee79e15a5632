// F1 between the document and the help text.
#include <filesystem>
#include <fstream>
#include <string>

#include "document/dropped_files.h"
#include "document/help_toggle.h"
#include "state/text.h"
#include "support/fixture.h"

namespace
{

// Checks that F1 swaps the shown document for the help text and back. The fixture shows a
// 5000-byte document at a known page position; toggleHelp saves that position, path and size in
// viewer().help, opens the readme from the top, and on the next press restores them and opens the
// document again. A key-down flag in viewer().input blocks repeats, so presses need a release
// between them.
class HelpToggle : public ViewerTest
{
  protected:
    void SetUp() override
    {
        // The base set-up comes first, so that the values below are laid over the prepared state.
        ViewerTest::SetUp();
        readme = temp.write("readme.txt", "Help text\r\n");
        document = temp.write("app.log", std::string(5000, 'a'));
        ViewerState& s = viewer();
        copyWide(s.document.readmePath, PathCapacity, readme.wstring().c_str());
        showFile(document);
        copyWide(s.document.windowTitle, NameCapacity, L"Tavrune: app.log");
        // The four positions all differ, so a restore that mixes up two of them fails.
        s.page.pageStart = 1200;
        s.page.secondRowStart = 1260;
        s.page.backAnchor = 1100;
        s.page.pageEnd = 3000;
        s.layout.columnOffset = 4;
    }

    // One F1 press and release.
    static void pressF1()
    {
        toggleHelp();
        // toggleHelp ignores further calls while this flag is set; clearing it plays the release
        // of the key.
        viewer().input.helpKeyDown = false;
    }

    std::filesystem::path readme;
    std::filesystem::path document;
};

} // namespace

TEST_F(HelpToggle, ThereAndBackRestoresThePage)
{
    ViewerState& s = viewer();
    // A marker text that is no real path: if the switch rebuilt the export path, it would be gone.
    copyWide(s.document.exportPath, PathCapacity, L"export of app.log");
    pressF1();
    EXPECT_TRUE(s.help.helpShown);
    EXPECT_EQ(std::wstring(s.document.documentPath), readme.wstring());
    ASSERT_NE(s.document.file, nullptr);
    EXPECT_EQ(s.document.fileSize, 11u);
    EXPECT_EQ(s.page.pageStart, 0u);
    EXPECT_EQ(s.layout.columnOffset, 0);
    EXPECT_EQ(std::wstring(s.document.windowTitle), L"Tavrune: app.log");
    EXPECT_EQ(std::wstring(s.document.exportPath), L"export of app.log");
    EXPECT_TRUE(s.document.configDone);
    EXPECT_FALSE(s.input.busy);
    EXPECT_FALSE(s.help.helpSwitching);

    // The document grew meanwhile: the way back measures it again.
    std::ofstream(document, std::ios::binary | std::ios::app) << "bbbbb";
    // The temporary stream is closed at the end of its statement, so the five bytes are in the
    // file before this press measures it as 5000 + 5.
    pressF1();
    EXPECT_FALSE(s.help.helpShown);
    EXPECT_EQ(std::wstring(s.document.documentPath), document.wstring());
    ASSERT_NE(s.document.file, nullptr);
    EXPECT_EQ(s.document.fileSize, 5005u);
    EXPECT_EQ(s.page.pageStart, 1200u);
    EXPECT_EQ(s.page.secondRowStart, 1260u);
    EXPECT_EQ(s.page.backAnchor, 1100u);
    EXPECT_EQ(s.page.pageEnd, 3000u);
    EXPECT_EQ(s.layout.columnOffset, 4);
    EXPECT_EQ(s.page.loadMode, LoadMode::Reload);
}

TEST_F(HelpToggle, HoldingF1SwitchesOnce)
{
    // No release between the calls. If each one counted, the second would return to the document.
    toggleHelp();
    toggleHelp();
    toggleHelp();
    EXPECT_TRUE(viewer().help.helpShown);
    EXPECT_EQ(std::wstring(viewer().document.documentPath), readme.wstring());
}

TEST_F(HelpToggle, NothingWhenTheHelpTextIsTheDocument)
{
    ViewerState& s = viewer();
    s.document.readmeAtStart = true;
    pressF1();
    EXPECT_FALSE(s.help.helpShown);
    EXPECT_EQ(std::wstring(s.document.documentPath), document.wstring());
    EXPECT_EQ(s.page.pageStart, 1200u);
    // Still false, which shows that the press stopped before the reopening that sets it in the
    // other tests.
    EXPECT_FALSE(s.document.configDone);
}

TEST_F(HelpToggle, WorksAfterADrop)
{
    ViewerState& s = viewer();
    // The drop has to clear this flag; otherwise F1 would do nothing, as in the test above.
    s.document.readmeAtStart = true;
    std::filesystem::path dropped = temp.write("b.log", "dropped");
    openDroppedFile(dropped.wstring().c_str());
    pressF1();
    EXPECT_TRUE(s.help.helpShown);
    EXPECT_EQ(std::wstring(s.document.windowTitle), L"Tavrune: b.log");
    pressF1();
    EXPECT_EQ(std::wstring(s.document.documentPath), dropped.wstring());
    EXPECT_EQ(s.document.fileSize, 7u);
}

TEST_F(HelpToggle, MissingHelpTextStillSwitches)
{
    ViewerState& s = viewer();
    copyWide(s.document.readmePath, PathCapacity, (temp.path() / "none.txt").wstring().c_str());
    pressF1();
    EXPECT_TRUE(s.help.helpShown);
    // The failed opening leaves no file, yet helpShown is set, and that is what lets the next
    // press find its way back.
    EXPECT_EQ(s.document.file, nullptr);
    pressF1();
    EXPECT_NE(s.document.file, nullptr);
    EXPECT_EQ(s.page.pageStart, 1200u);
}

// The saved size is the document's as it was when F1 was pressed.
TEST_F(HelpToggle, SetsTheDocumentAside)
{
    pressF1();
    const HelpState& help = viewer().help;
    // The size is saved along with the position, but the way back measures the file afresh, as the
    // first test shows.
    EXPECT_EQ(help.savedFileSize, 5000u);
    EXPECT_EQ(help.savedPageStart, 1200u);
    EXPECT_EQ(help.savedColumnOffset, 4);
    EXPECT_EQ(std::wstring(help.savedPath), document.wstring());
}

// The small help text turns the fraction jumps off; a large document gets them back.
TEST_F(HelpToggle, FractionJumpsFollowTheShownFile)
{
    ViewerState& s = viewer();
    std::filesystem::path large = temp.write("large.log", "x");
    // Grown to 32 MiB before it is shown, because the size found at opening decides the fraction
    // jumps.
    std::filesystem::resize_file(large, 32ull << 20);
    showFile(large);
    pressF1();
    EXPECT_FALSE(s.layout.percentJumps);
    pressF1();
    EXPECT_EQ(s.document.fileSize, 32ull << 20);
    EXPECT_TRUE(s.layout.percentJumps);
}
