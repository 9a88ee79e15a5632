// The configuration file as written at exit. The window here is null, so the window
// position keeps the values the move handler left.
#include <cstring>
#include <filesystem>
#include <string>

#include "config/config_reading.h"
#include "config/config_saving.h"
#include "state/text.h"
#include "support/fixture.h"

namespace
{

// 1000 bytes, byte i is 'a' + i % 26.
std::string alphabetLog()
{
    // The letters repeat every 26 bytes, which lets the expected fingerprints be checked by hand:
    // byte 10 is 'k' (107), byte 998 is 'k' again and byte 999 is 'l' (108), as 999 % 26 = 11.
    std::string bytes(1000, ' ');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// The configuration path and the window position live in the viewer state, so a test that resets
// the state must call prepare again before it saves. The configFile member stays outside that
// state and still finds the written file afterwards.
class ConfigSaving : public ViewerTest
{
  protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        prepare();
    }

    void prepare()
    {
        configFile = temp.path() / "config.txt";
        copyWide(viewer().document.configPath, PathCapacity, configFile.wstring().c_str());
        viewer().layout.windowLeft = 510;
        viewer().layout.windowTop = 218;
    }

    std::string saved() const { return TempFolder::read(configFile); }

    std::filesystem::path configFile;
};

} // namespace

TEST_F(ConfigSaving, PlainExit)
{
    // Only bytes 0, 1, 2 and 10 differ from the dots. A sample taken at any other place would
    // appear as 46 in the fingerprint line.
    std::string bytes(100, '.');
    bytes[0] = 'A';
    bytes[1] = 'B';
    bytes[2] = 'C';
    bytes[10] = 'K';
    std::filesystem::path log = temp.write("app.log", bytes);
    showFile(log);
    std::strcpy(viewer().search.searchText, "err");
    saveConfig();
    EXPECT_EQ(saved(), "4096\r\n510\r\n218\r\n0\r\n0\r\n0\r\n0\r\n100\r\n" + log.string() +
                           "\r\n65 66 67 67 67 75 75 75 75 75 \r\nerr");
    // Saving also closes the document's file.
    EXPECT_EQ(viewer().document.file, nullptr);
}

// A reader of the eleven lines alone (one that predates the settings) must take the search
// text as it is: its line ends with a bare LF, never CR LF, when settings follow.
TEST_F(ConfigSaving, SettingsFollowTheSearchTextWithoutACarriageReturn)
{
    struct Case {
        const char* search;
        const char* ending;
    };
    const Case cases[] = {{"err", "\r\nerr\nanycase=1\n"}, {"", "\r\n\nanycase=1\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        resetViewerState();
        prepare();
        showFile(temp.write("app.log", "line\n"));
        std::strcpy(viewer().search.searchText, c.search);
        viewer().search.anyCase = true;
        saveConfig();
        const std::string bytes = saved();
        const std::string ending = c.ending;
        // Stops the test before the subtraction below could wrap around and make substr throw.
        ASSERT_GE(bytes.size(), ending.size());
        EXPECT_EQ(bytes.substr(bytes.size() - ending.size()), ending);

        // The saved bytes go straight to splitConfig, which keeps a CR before a LF. If the search
        // line ended with CR LF, its text would come back as "err\r".
        std::memcpy(viewer().config.raw, bytes.data(), bytes.size());
        viewer().config.rawLength = bytes.size();
        splitConfig();
        EXPECT_STREQ(viewer().config.lines[10], c.search);
    }
}

TEST_F(ConfigSaving, WhileMaximizedWithAPageAtTheEnd)
{
    ViewerState& s = viewer();
    std::filesystem::path log = temp.write("app.log", alphabetLog());
    showFile(log);
    s.layout.maximized = 1;
    s.layout.cursorRow = 0;
    // The page starts at the very end of the 1000-byte file. Samples without a byte are written as
    // -1, which no byte value can be, and 107 108 match the last two bytes.
    s.page.pageStart = 1000;
    s.layout.columnOffset = 12;
    std::strcpy(s.search.searchText, "abcdefghijklmno");
    saveConfig();
    EXPECT_EQ(saved(), "4096\r\n510\r\n218\r\n1\r\n1\r\n1000\r\n12\r\n1000\r\n" + log.string() +
                           "\r\n107 108 -1 -1 -1 97 121 119 117 115 \r\nabcdefghijklmno");
}

// The file describes the document set aside by F1, as it was when F1 was pressed.
TEST_F(ConfigSaving, WhileTheHelpTextIsShown)
{
    ViewerState& s = viewer();
    std::filesystem::path log = temp.write("app.log", alphabetLog());
    showFile(temp.write("readme.txt", "Help\r\n"));
    // From here the saved fields must supply page start, column offset, size and path. The log
    // itself is never shown in this test, so its samples can only come from opening it through
    // savedPath, while the open document is the help text.
    s.help.helpShown = true;
    s.help.savedPageStart = 1000;
    s.help.savedColumnOffset = 2;
    s.help.savedSecondRowStart = 1000;
    s.help.savedPageEnd = 1000;
    s.help.savedFileSize = 1000;
    copyWide(s.help.savedPath, PathCapacity, log.wstring().c_str());
    saveConfig();
    EXPECT_EQ(saved(), "4096\r\n510\r\n218\r\n0\r\n0\r\n1000\r\n2\r\n1000\r\n" + log.string() +
                           "\r\n107 108 -1 -1 -1 97 121 119 117 115 \r\n");
    EXPECT_EQ(std::wstring(s.document.documentPath), log.wstring());
    EXPECT_EQ(s.document.file, nullptr);
}

TEST_F(ConfigSaving, PlaceholderWithoutSamples)
{
    struct Case {
        const char* name;
        bool open;
    };
    for (const Case& c : {Case{"empty file", true}, Case{"no open file", false}}) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        prepare();
        std::filesystem::path log = temp.write("empty.log", "");
        if (c.open)
            showFile(log);
        else
            copyWide(viewer().document.documentPath, PathCapacity, log.wstring().c_str());
        saveConfig();
        EXPECT_EQ(saved(), "4096\r\n510\r\n218\r\n0\r\n0\r\n0\r\n0\r\n0\r\n" + log.string() +
                               "\r\n" + std::string(39, ' ') + "\r\n");
    }
}

// Esc and then the destruction of the window: the second request writes nothing, so
// the fingerprint of the open document stays.
TEST_F(ConfigSaving, WrittenOncePerRun)
{
    showFile(temp.write("app.log", alphabetLog()));
    saveConfig();
    std::string first = saved();
    // The first save closes the document, so a second write could no longer take these samples and
    // would replace them with blanks.
    ASSERT_NE(first.find("97 98 99 99 99 107 107 107 107 107 "), std::string::npos);
    // Removing the file makes a second write visible even if its contents were the same.
    std::filesystem::remove(configFile);
    saveConfig();
    EXPECT_FALSE(std::filesystem::exists(configFile));
}

TEST_F(ConfigSaving, PathLineIsTheDroppedPathExactly)
{
    ViewerState& s = viewer();
    std::filesystem::path log = temp.write("b.log", "x");
    std::memset(s.document.documentPathAnsi, 'L', 1500);
    showFile(log);
    saveConfig();
    std::string text = saved();
    EXPECT_NE(text.find("\r\n" + log.string() + "\r\n"), std::string::npos);
    EXPECT_STREQ(s.document.documentPathAnsi, log.string().c_str());
}

TEST_F(ConfigSaving, MissingDataFolderWritesNothing)
{
    // The data folder is never created, and saving must not create it. The document's file is
    // closed all the same.
    std::filesystem::path missing = temp.path() / "data" / "config.txt";
    copyWide(viewer().document.configPath, PathCapacity, missing.wstring().c_str());
    showFile(temp.write("app.log", "abc"));
    saveConfig();
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(viewer().document.file, nullptr);
}
