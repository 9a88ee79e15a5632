// A dropped file replaces the shown one.
#include <cstring>
#include <filesystem>
#include <string>

#include "document/dropped_files.h"
#include "state/status_note.h"
#include "state/text.h"
#include "support/fixture.h"

namespace
{

// A document shown some way into the file, with a search and an export behind it.
void showSomewhere()
{
    ViewerState& s = viewer();
    s.page.pageStart = 500;
    s.page.secondRowStart = 520;
    s.page.backAnchor = 480;
    s.page.pageEnd = 900;
    s.layout.columnOffset = 7;
    s.layout.cursorRow = 3;
    s.document.sizeUnknown = true;
    std::strcpy(s.search.searchText, "err");
    s.search.exportHeaderWritten = true;
    s.layout.percentJumps = false;
}

} // namespace

using DroppedFiles = ViewerTest;

TEST_F(DroppedFiles, DroppedFileIsShownFromTheTop)
{
    showSomewhere();
    showFile(temp.write("first.log", std::string(1000, 'a')));
    std::filesystem::path dropped = temp.write("b.log", "0123456789");
    openDroppedFile(dropped.wstring().c_str());

    const ViewerState& s = viewer();
    EXPECT_EQ(std::wstring(s.document.documentPath), dropped.wstring());
    EXPECT_EQ(std::wstring(s.document.commandPath), dropped.wstring());
    ASSERT_NE(s.document.file, nullptr);
    EXPECT_EQ(s.document.fileSize, 10u);
    EXPECT_EQ(s.page.pageStart, 0u);
    EXPECT_EQ(s.page.secondRowStart, 0u);
    EXPECT_EQ(s.page.backAnchor, 0u);
    EXPECT_EQ(s.page.pageEnd, 0u);
    EXPECT_EQ(s.layout.columnOffset, 0);
    EXPECT_FALSE(s.document.sizeUnknown);
    EXPECT_EQ(s.page.loadMode, LoadMode::Reload);
    EXPECT_STREQ(s.search.searchText, "err");
    EXPECT_EQ(s.layout.cursorRow, 3);
    EXPECT_EQ(std::wstring(s.document.documentName), L"b.log");
    EXPECT_EQ(std::wstring(s.document.windowTitle), L"Tavrune: b.log");
    EXPECT_FALSE(s.search.exportHeaderWritten);
    EXPECT_EQ(std::wstring(s.document.exportPath), (temp.path() / "Tavrune.txt").wstring());
    EXPECT_TRUE(s.document.configDone);
    EXPECT_FALSE(s.document.dropOpening);
    EXPECT_FALSE(s.input.busy);
}

TEST_F(DroppedFiles, DropLeavesTheHelpState)
{
    ViewerState& s = viewer();
    s.document.readmeAtStart = true;
    s.help.helpShown = true;
    openDroppedFile(temp.write("b.log", "x").wstring().c_str());
    EXPECT_FALSE(s.document.readmeAtStart);
    EXPECT_FALSE(s.help.helpShown);
}

TEST_F(DroppedFiles, MissingDroppedFileStillRenamesTheWindow)
{
    showFile(temp.write("first.log", "abc"));
    std::filesystem::path dropped = temp.path() / "gone.log";
    openDroppedFile(dropped.wstring().c_str());
    const ViewerState& s = viewer();
    EXPECT_EQ(s.document.file, nullptr);
    EXPECT_EQ(std::wstring(s.document.windowTitle), L"Tavrune: gone.log");
    EXPECT_FALSE(s.input.busy);
}

// A dropped path is taken whole up to the path buffer's 2047 characters, no longer cut at
// 1023 to a name that could be another file's.
TEST_F(DroppedFiles, LongDroppedPathIsTakenWhole)
{
    for (size_t length : {1500u, 2047u}) {
        SCOPED_TRACE(length);
        std::wstring path(length, L'd');
        openDroppedFile(path.c_str());
        EXPECT_EQ(std::wstring(viewer().document.documentPath), path);
    }
}

// The ANSI path of the first start stays; saving converts the dropped path again.
TEST_F(DroppedFiles, AnsiPathIsNotRebuilt)
{
    std::strcpy(viewer().document.documentPathAnsi, "start.log");
    openDroppedFile(temp.write("b.log", "x").wstring().c_str());
    EXPECT_STREQ(viewer().document.documentPathAnsi, "start.log");
}

// Fraction jumps are decided again for the dropped file, whatever the shown one had.
TEST_F(DroppedFiles, FractionJumpsAreDecidedForTheDroppedFile)
{
    struct Case {
        const char* name;
        uint64_t size;
        bool jumps;
    };
    for (const Case& c : {Case{"small.log", 10, false}, Case{"large.log", 32ull << 20, true}}) {
        SCOPED_TRACE(c.name);
        viewer().layout.percentJumps = !c.jumps;
        std::filesystem::path dropped = temp.write(c.name, "x");
        std::filesystem::resize_file(dropped, c.size);
        openDroppedFile(dropped.wstring().c_str());
        EXPECT_EQ(viewer().layout.percentJumps, c.jumps);
    }
}

// A dropped path longer than the path buffer is not cut to another file's name: nothing
// opens, the title names the dropped file, and there is no export file.
TEST_F(DroppedFiles, APathTooLongToOpenOpensNothing)
{
    showFile(temp.write("first.log", "first\n"));
    const std::wstring folder = temp.path().wstring() + std::wstring(1, PathSeparator);
    const std::wstring name = std::wstring(1000, L'n') + L".log";
    openDroppedFile(
        (folder + std::wstring(2000, L'd') + std::wstring(1, PathSeparator) + name).c_str());
    const ViewerState& s = viewer();
    EXPECT_EQ(s.document.file, nullptr);
    EXPECT_EQ(s.document.documentPath[0], L'\0');
    EXPECT_EQ(std::wstring(s.document.windowTitle),
              L"Tavrune: " + name.substr(0, NameCapacity - 10));
    EXPECT_EQ(s.document.exportPath[0], L'\0');
}

// A folder dropped on the window (a file manager's folder, or "file:///"): nothing opens, the
// shown file and its page stay, and the status bar says why.
TEST_F(DroppedFiles, ADroppedFolderOpensNothingAndSaysSo)
{
    const std::filesystem::path shown = temp.write("first.log", std::string(1000, 'a'));
    showFile(shown);
    viewer().page.pageStart = 500;
    const FILE* file = viewer().document.file;
    for (const std::filesystem::path& folder : {temp.path(), temp.path().root_path()}) {
        SCOPED_TRACE(folder.string());
        clearStatusNote();
        openDroppedFile(folder.wstring().c_str());
        const ViewerState& s = viewer();
        EXPECT_EQ(s.document.file, file) << "the shown file stays open";
        EXPECT_EQ(std::wstring(s.document.documentPath), shown.wstring());
        EXPECT_EQ(s.page.pageStart, 500u);
        const std::string note = statusNote();
        EXPECT_EQ(note.rfind("cannot open ", 0), 0u) << note;
        EXPECT_EQ(note.substr(note.size() - 16), ": it is a folder") << note;
    }
}
