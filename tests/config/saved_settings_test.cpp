// The saved settings after the eleven configuration lines: the lines written and the lines
// applied, over a table of two settings of the test's own, and the program's own rows.
#include <array>
#include <cstring>
#include <string>

#include "config/saved_settings.h"
#include "state/viewer_state.h"
#include "support/fixture.h"

namespace
{

std::string written[2];                // what each setting writes
char applied[2][SettingValueCapacity]; // what each setting was given, "-" for nothing
int applications = 0;                  // calls of either apply

template <int Index> void writeValue(char* value, size_t capacity)
{
    std::strncpy(value, written[Index].c_str(), capacity - 1);
}

template <int Index> void applyValue(const char* value)
{
    std::strncpy(applied[Index], value, SettingValueCapacity - 1);
    ++applications;
}

constexpr std::array<SavedSetting, 2> TestSettings{{
    {"alpha", writeValue<0>, applyValue<0>},
    {"beta2", writeValue<1>, applyValue<1>},
}};

const std::string ElevenLines =
    "4096\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n100\r\n/a.log\r\nfp\r\nabc\r\n";

class SavedSettings : public ViewerTest
{
  protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        std::strncpy(applied[0], "-", SettingValueCapacity);
        std::strncpy(applied[1], "-", SettingValueCapacity);
        applications = 0;
    }
};

} // namespace

TEST_F(SavedSettings, WritesOneLineForEachValueThatIsNotEmpty)
{
    struct Case {
        const char* name;
        std::string alpha, beta;
        size_t capacity;
        std::string text; // what follows the lines already in the buffer ("L\n")
    };
    const Case cases[] = {
        {"both", "1", "x y", 64, "alpha=1\nbeta2=x y\n"},
        {"an empty value is left out", "", "7", 64, "beta2=7\n"},
        {"none", "", "", 64, ""},
        // "L\n" + "alpha=1\n" is 10 bytes: 11 leave room for the terminator, 10 do not.
        {"fits with its terminator", "1", "", 11, "alpha=1\n"},
        {"left out whole, never cut", "1", "", 10, ""},
        {"a later one that fits still comes", "12345678", "1", 12, "beta2=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        written[0] = c.alpha;
        written[1] = c.beta;
        char text[64] = "L\n";
        size_t length = settingsText(TestSettings, text, 2, c.capacity);
        EXPECT_EQ(std::string(text), "L\n" + c.text);
        EXPECT_EQ(length, 2 + c.text.size());
    }
}

TEST_F(SavedSettings, AppliesTheKnownNamesAfterTheEleventhLine)
{
    struct Case {
        const char* name;
        std::string after; // bytes after the eleven lines
        std::string alpha, beta;
        int applications;
    };
    const std::string tooLong(SettingValueCapacity, 'v');
    const Case cases[] = {
        {"LF ends", "alpha=1\nbeta2=two\n", "1", "two", 2},
        {"CR LF ends and no last line end", "beta2=2\r\nalpha=on", "on", "2", 2},
        {"an empty value", "alpha=\n", "", "-", 1},
        {"unknown names, no '=', a prefix of a name", "gamma=1\nalpha\nalph=1\nalpha1=1\n", "-",
         "-", 0},
        {"the last of one name wins", "alpha=1\nalpha=2\n", "2", "-", 2},
        {"'=' in the value", "alpha=a=b\n", "a=b", "-", 1},
        {"a value too long for its buffer", "alpha=" + tooLong + "\nbeta2=ok\n", "-", "ok", 1},
        {"the longest value", "alpha=" + tooLong.substr(1) + "\n", tooLong.substr(1), "-", 1},
        {"nothing after the eleven lines", "", "-", "-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::string text = ElevenLines + c.after;
        applySettings(TestSettings, text.data(), text.size());
        EXPECT_EQ(std::string(applied[0]), c.alpha);
        EXPECT_EQ(std::string(applied[1]), c.beta);
        EXPECT_EQ(applications, c.applications);
    }
}

TEST_F(SavedSettings, LinesAmongTheElevenAreNeverSettings)
{
    // A file of fewer than eleven lines has no settings, whatever its lines say; nor does a
    // search text that looks like one.
    const std::string shortFile = "alpha=1\nbeta2=2\n";
    applySettings(TestSettings, shortFile.data(), shortFile.size());
    std::string searchLooksLikeOne = ElevenLines.substr(0, ElevenLines.size() - 5) + "alpha=1\n";
    applySettings(TestSettings, searchLooksLikeOne.data(), searchLooksLikeOne.size());
    EXPECT_EQ(applications, 0);
}

// The program's own table: F6's any case and F7's regex mode each keep one line while on,
// and come back from it.
TEST_F(SavedSettings, AnyCaseAndTheRegexModeComeBackFromTheirLines)
{
    struct Case {
        bool anyCase, regex;
        const char* text;
    };
    const Case cases[] = {
        {false, false, ""},
        {true, false, "anycase=1\n"},
        {false, true, "regex=1\n"},
        {true, true, "anycase=1\nregex=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        viewer().search.anyCase = c.anyCase;
        viewer().search.regex = c.regex;
        char text[64] = "L\n";
        settingsText(savedSettings(), text, 2, sizeof text);
        EXPECT_EQ(std::string(text), std::string("L\n") + c.text);
        viewer().search.anyCase = false; // as at start: a mode without its line stays off
        viewer().search.regex = false;
        const std::string file = ElevenLines + c.text;
        applySettings(savedSettings(), file.data(), file.size());
        EXPECT_EQ(viewer().search.anyCase, c.anyCase);
        EXPECT_EQ(viewer().search.regex, c.regex);
    }
}

// F8's choice keeps one line while it is in force, with the encoding's name, and comes back
// as the stored choice that the restore applies with the page; another name is no choice.
TEST_F(SavedSettings, TheChosenEncodingKeepsItsNameOnALine)
{
    viewer().document.encoding = TextEncoding::Utf16Be;
    char text[64] = "L\n";
    settingsText(savedSettings(), text, 2, sizeof text);
    EXPECT_EQ(std::string(text), "L\n") << "a detected encoding is not written";
    viewer().document.encodingChosen = true;
    settingsText(savedSettings(), text, 2, sizeof text);
    EXPECT_EQ(std::string(text), "L\nencoding=UTF-16BE\n");
    for (const auto& [line, chosen] :
         {std::pair{"encoding=UTF-16BE\n", true}, std::pair{"encoding=utf16\n", false}}) {
        viewer().document.storedEncodingChosen = false;
        const std::string file = ElevenLines + line;
        applySettings(savedSettings(), file.data(), file.size());
        EXPECT_EQ(viewer().document.storedEncodingChosen, chosen) << line;
    }
    EXPECT_EQ(viewer().document.storedEncoding, TextEncoding::Utf16Be);
}

// The program's own rows: the normal window's client area as "width" and "height", written
// only when it is not the first window's 900 x 619, applied when it is a size in pixels.
TEST_F(SavedSettings, TheNormalWindowsSizeIsKeptAsWidthAndHeight)
{
    struct WriteCase {
        const char* name;
        int32_t width, height;
        std::string text;
    };
    const WriteCase writes[] = {
        {"the first window's size writes nothing", 900, 619, ""},
        {"a resized window", 1194, 775, "width=1194\nheight=775\n"},
        {"only the height changed", 900, 200, "height=200\n"},
    };
    for (const WriteCase& c : writes) {
        SCOPED_TRACE(c.name);
        viewer().layout.clientWidth = c.width;
        viewer().layout.clientHeight = c.height;
        char text[64] = "";
        settingsText(savedSettings(), text, 0, sizeof text);
        EXPECT_EQ(std::string(text), c.text);
    }
    struct ApplyCase {
        const char* name;
        std::string after;
        int32_t width, height;
    };
    const ApplyCase applies[] = {
        {"both", "width=1194\nheight=775\n", 1194, 775},           {"none", "", 900, 619},
        {"not digits", "width=12a\nheight=-5\n", 900, 619},        {"zero", "width=0\n", 900, 619},
        {"past 65535", "width=65536\nheight=65535\n", 900, 65535}, {"empty", "width=\n", 900, 619},
    };
    for (const ApplyCase& c : applies) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        const std::string text = ElevenLines + c.after;
        applySettings(savedSettings(), text.data(), text.size());
        EXPECT_EQ(viewer().layout.clientWidth, c.width);
        EXPECT_EQ(viewer().layout.clientHeight, c.height);
    }
}
