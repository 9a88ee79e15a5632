// Reading the configuration file at start: splitting, numbers and the applied values.
#include <cstring>
#include <string>

#include "config/config_reading.h"
#include "state/text.h"
#include "support/fixture.h"

namespace
{

// Feeds configuration bytes through a temporary file into readConfig and checks both the split
// lines kept in the config record and the values applied to the layout and the search text. The
// helpers share the one viewer state: startFresh resets it and gives it a known screen, read
// stores the file's path there before reading, and fileWith builds the lines around the values
// under test. Table cases that expect start values reset first, because a value applied by one
// case would otherwise show up in the next.
class ConfigReading : public ViewerTest
{
  protected:
    void SetUp() override
    {
        // The base set-up goes first, so the screen and position values of startFresh are the last
        // ones written.
        ViewerTest::SetUp();
        startFresh();
    }

    // A reset state on a 1000 x 800 screen with the window centred at (49, 76).
    static void startFresh()
    {
        // The reset must come before the assignments, since it would wipe them. It leaves
        // windowLeft at 0, so a window position of 49 shows that reading applied the centred one.
        resetViewerState();
        ViewerState& s = viewer();
        s.layout.screenWidth = 1000;
        s.layout.screenHeight = 800;
        s.layout.initialLeft = 49;
        s.layout.initialTop = 76;
    }

    // Writes the configuration file and reads it.
    void read(const std::string& bytes)
    {
        // The path has to be in the state before readConfig runs. Nothing is reset here: a test
        // that reads twice keeps what the first read applied unless it calls startFresh in
        // between.
        std::filesystem::path file = temp.write("config.txt", bytes);
        copyWide(viewer().document.configPath, PathCapacity, file.wstring().c_str());
        readConfig();
    }

    // Eleven lines as the saving writes them, with the given first five.
    static std::string fileWith(const std::string& first, const std::string& left,
                                const std::string& top, const std::string& cursor,
                                const std::string& maximized, const std::string& search = "")
    {
        return first + "\r\n" + left + "\r\n" + top + "\r\n" + cursor + "\r\n" + maximized +
               "\r\n0\r\n0\r\n100\r\nC:\\a.log\r\n" + std::string(39, ' ') + "\r\n" + search;
    }
};

} // namespace

TEST_F(ConfigReading, LeadingNumbers)
{
    struct Case {
        const char* text;
        int32_t number;
        uint64_t offset;
    };
    // The two readers part on large and negative input. The 32-bit number stops at its limits, so
    // 99999999999 gives 2147483647. The 64-bit offset wraps a negative number, so -12 becomes 2^64
    // - 12, and stops at the maximum only when the digits exceed 64 bits. A blank between sign and
    // digit leaves no number, hence 0.
    const Case cases[] = {
        {"42", 42, 42},
        {"  \t42\r", 42, 42},
        {"+7", 7, 7},
        {"-12x", -12, 0xFFFFFFFFFFFFFFF4ull},
        {"", 0, 0},
        {"abc", 0, 0},
        {"- 5", 0, 0},
        {"4096\r", 4096, 4096},
        {"99999999999", 2147483647, 99999999999ull},
        {"-99999999999", -2147483647 - 1, 0 - 99999999999ull},
        {"18446744073709551614\r", 2147483647, 18446744073709551614ull},
        {"99999999999999999999999", 2147483647, 0xFFFFFFFFFFFFFFFFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(leadingNumber(c.text), c.number);
        EXPECT_EQ(leadingOffset(c.text), c.offset);
    }
}

TEST_F(ConfigReading, SplitsAtLineFeedsKeepingTheCarriageReturn)
{
    // The length tells a blank line from a missing one: the third line holds just its CR and has
    // length 1, while the fourth does not exist and has length 0.
    read("4096\r\n510\r\n\r\n");
    const ConfigRecord& config = viewer().config;
    EXPECT_STREQ(config.lines[0], "4096\r");
    EXPECT_EQ(config.lineLengths[0], 5);
    EXPECT_STREQ(config.lines[1], "510\r");
    EXPECT_EQ(config.lineLengths[2], 1);
    EXPECT_EQ(config.lineLengths[3], 0);
}

TEST_F(ConfigReading, ZeroBytesAreSkipped)
{
    // The length 5 is needed because the string would otherwise end at the zero byte. The literal
    // is split so that the 2 does not join the \0 as an octal escape.
    read(std::string("3\0"
                     "2\r\n",
                     5));
    EXPECT_STREQ(viewer().config.lines[0], "32\r");
    // 32 is the smallest accepted limit; had reading stopped at the zero byte, the 3 alone would
    // have given 4096.
    EXPECT_EQ(viewer().layout.lineLimit, 32);
}

TEST_F(ConfigReading, BytesAfterTheEleventhLineAreNotTheSearchText)
{
    read(fileWith("4096", "0", "0", "0", "0", "abc\r\nmore"));
    EXPECT_STREQ(viewer().search.searchText, "abc") << "the CR is the line end's";
    EXPECT_STREQ(viewer().config.lines[10], "abc\r");
    // Without a LF the CR cannot be part of a line end, so the search text keeps it.
    read(fileWith("4096", "0", "0", "0", "0", "abc\r"));
    EXPECT_STREQ(viewer().search.searchText, "abc\r") << "no line end: the CR is the text's";
}

// A search text of the most UTF-8 bytes runs past the 1024 bytes of the ten lines before it.
TEST_F(ConfigReading, TheSearchTextMayRunPastTheFirst1024Bytes)
{
    // The ten lines of fileWith take 80 bytes here, so the file has 80 + 1020 = 1100 bytes and the
    // last characters lie beyond byte 1024.
    std::string text;
    for (int k = 0; k < SearchLimit; ++k)
        text += "\xF0\x9F\x98\x80"; // four bytes each: 1020 in all
    startFresh();
    read(fileWith("4096", "0", "0", "0", "0", text));
    EXPECT_EQ(std::string(viewer().search.searchText), text);
}

TEST_F(ConfigReading, LineLimit)
{
    struct Case {
        const char* line;
        int32_t lineLimit;
    };
    // The accepted range is 32 to 8192, both included. Anything else gives 4096, which is also the
    // limit after a reset, so these cases do not tell a kept value from an assigned one.
    const Case cases[] = {
        {"16", 4096},  {"31", 4096}, {"32", 32},       {"8192", 8192}, {"8193", 4096},
        {"abc", 4096}, {" 64", 64},  {"100000", 4096}, {"-32", 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        startFresh();
        read(fileWith(c.line, "0", "0", "0", "0"));
        EXPECT_EQ(viewer().layout.lineLimit, c.lineLimit);
    }
}

// Screen 1000 x 800: x must lie in 1..949 and y in 1..749, both, or the window is centred.
TEST_F(ConfigReading, WindowPosition)
{
    struct Case {
        const char* x;
        const char* y;
        int32_t left;
        int32_t top;
    };
    // The bounds are the screen size less 50, not included: 1000 - 50 = 950 fails and 949 passes.
    // One bad coordinate discards both, so (950, 200) does not keep its valid 200. Empty values
    // read as 0 and fail too.
    const Case cases[] = {
        {"100", "200", 100, 200}, {"949", "749", 949, 749}, {"1", "1", 1, 1},
        {"950", "200", 49, 76},   {"100", "750", 49, 76},   {"0", "200", 49, 76},
        {"100", "0", 49, 76},     {"-5", "200", 49, 76},    {"", "", 49, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        startFresh();
        read(fileWith("4096", c.x, c.y, "0", "0"));
        const LayoutState& layout = viewer().layout;
        EXPECT_EQ(layout.initialLeft, c.left);
        EXPECT_EQ(layout.initialTop, c.top);
        // The window position must follow the initial one in the centred cases as well.
        EXPECT_EQ(layout.windowLeft, c.left);
        EXPECT_EQ(layout.windowTop, c.top);
    }
}

TEST_F(ConfigReading, CursorRowAndMaximized)
{
    // Both lines are read as flags: any number but 0 counts as set, even -1 or -3, and "x" reads
    // as 0. A set cursor flag always puts the cursor row on row 16, since the file holds no row
    // number.
    struct Case {
        const char* cursor;
        const char* maximized;
        int32_t maximizedBefore;
        int32_t cursorRow;
        int32_t maximizedAfter;
    };
    // A line holding only its CR is not empty: it reads as 0.
    const Case cases[] = {
        {"0", "0", 0, -1, 0}, {"1", "2", 0, 16, 1}, {"-1", "1", 0, 16, 1},
        {"", "", 1, -1, 0},   {"0", "0", 1, -1, 0}, {"x", "-3", 0, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.cursor << "' '" << c.maximized << "'");
        startFresh();
        // Set after startFresh, which would reset it; a 1 here shows that a line reading 0
        // switches the state off.
        viewer().layout.maximized = c.maximizedBefore;
        read(fileWith("4096", "0", "0", c.cursor, c.maximized));
        EXPECT_EQ(viewer().layout.cursorRow, c.cursorRow);
        EXPECT_EQ(viewer().layout.maximized, c.maximizedAfter);
    }
}

TEST_F(ConfigReading, SearchTextOfTheMostCharactersComesBackWhole)
{
    std::string longest;
    // Even k add two bytes and odd k one: 128 x 2 + 127 = 383. The limit therefore counts
    // characters, and a cut after 255 bytes would fail here.
    for (int k = 0; k < SearchLimit; ++k)
        longest += k % 2 == 0 ? "\xC3\xBC" : "a"; // 255 characters, 383 bytes
    startFresh();
    read(fileWith("4096", "0", "0", "0", "0", (longest + "xyz").c_str()));
    EXPECT_EQ(std::string(viewer().search.searchText), longest) << "cut after 255 characters";
}

TEST_F(ConfigReading, SearchTextComesBackWhole)
{
    struct Case {
        const char* stored;
        const char* searchText;
    };
    const Case cases[] = {
        {"", ""},
        {"error", "error"},
        {"abcdefghijkl", "abcdefghijkl"},
        {"abcdefghijklmno", "abcdefghijklmno"},
        {"abcdefghijklmnopqr", "abcdefghijklmnopqr"},
        {"Z\xC3\xBCrich \xD0\x96", "Z\xC3\xBCrich \xD0\x96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        startFresh();
        // The old text makes the first case meaningful: an empty stored text has to clear it.
        std::strcpy(viewer().search.searchText, "old");
        read(fileWith("4096", "0", "0", "0", "0", c.stored));
        EXPECT_STREQ(viewer().search.searchText, c.searchText);
    }
}

// Missing lines are empty: an empty line 4 keeps the start value -1, which shows the
// cursor row, and an empty line 5 keeps the current maximized state.
TEST_F(ConfigReading, FewerThanElevenLines)
{
    // With a reset state this would be 0, and keeping the value would look the same as reading 0
    // from the missing line.
    viewer().layout.maximized = 1;
    read("64\r\n");
    const LayoutState& layout = viewer().layout;
    EXPECT_EQ(layout.lineLimit, 64);
    EXPECT_EQ(layout.initialLeft, 49);
    EXPECT_EQ(layout.windowLeft, 49);
    EXPECT_EQ(layout.cursorRow, 16);
    EXPECT_EQ(layout.maximized, 1);
    EXPECT_STREQ(viewer().search.searchText, "");
}

// Only the first 1024 bytes are read: here line 10 loses its end and line 11 is lost.
TEST_F(ConfigReading, FileOver1024Bytes)
{
    std::string head = "4096\r\n510\r\n218\r\n1\r\n0\r\n0\r\n0\r\n100\r\n";
    std::string path(1015 - head.size() - 2, 'p');
    read(head + path + "\r\n1 2 3 4 5 6 7 8 9 10 \r\nerr");
    const ConfigRecord& config = viewer().config;
    EXPECT_STREQ(config.lines[8], (path + "\r").c_str());
    EXPECT_STREQ(config.lines[9], "1 2 3 4 5");
    EXPECT_EQ(config.lineLengths[10], 0);
    EXPECT_STREQ(viewer().search.searchText, "");
    EXPECT_EQ(viewer().layout.windowLeft, 510);
}

TEST_F(ConfigReading, LineWithoutLineFeedKeeps1023Bytes)
{
    read(std::string(1500, '7'));
    // One byte of the line's room goes to the terminator. The number made of sevens is far above
    // 8192, so the line limit is 4096.
    EXPECT_EQ(viewer().config.lineLengths[0], 1023);
    EXPECT_EQ(viewer().config.lines[0][1023], '\0');
    EXPECT_EQ(viewer().layout.lineLimit, 4096);
}

TEST_F(ConfigReading, NothingWithoutAFile)
{
    copyWide(viewer().document.configPath, PathCapacity,
             (temp.path() / "missing.txt").wstring().c_str());
    readConfig();
    const LayoutState& layout = viewer().layout;
    EXPECT_EQ(layout.lineLimit, 4096);
    EXPECT_EQ(layout.cursorRow, -1);
    // With a file, even a short one, this would be 49 and the cursor row 16; the reset values show
    // that nothing was applied.
    EXPECT_EQ(layout.windowLeft, 0);
    EXPECT_EQ(layout.initialLeft, 49);
    EXPECT_EQ(layout.maximized, 0);
}

TEST_F(ConfigReading, NothingOnceTheConfigurationIsDone)
{
    // The file is valid and each of its values differs from the reset state, so any line applied
    // despite the flag would show.
    viewer().document.configDone = true;
    read(fileWith("64", "100", "100", "1", "1", "err"));
    EXPECT_EQ(viewer().layout.lineLimit, 4096);
    EXPECT_EQ(viewer().layout.cursorRow, -1);
    EXPECT_STREQ(viewer().search.searchText, "");
}
