// The search text as Unicode: characters appended as UTF-8 up to 255 of them whatever their
// length in bytes, the characters that cannot be typed, Backspace taking a whole character,
// Ctrl+Backspace's clearing and F6's switch.
#include <string>

#include "search/page_rows.h"
#include "search/search_text.h"
#include "support/fixture.h"

using namespace rows_test;

namespace
{

using SearchTextTest = ViewerTest;

// A refused character must return false and leave the text as it was, which the empty bytes field
// expresses: the expected text is then just "x". The C1 controls are tried up to their last,
// U+009F, next to U+00A0, which is accepted.
TEST_F(SearchTextTest, TypeableCharactersAreAppendedAsUtf8)
{
    struct Case {
        const char* name;
        char32_t character;
        bool appended;
        std::string bytes;
    } const cases[] = {
        {"a letter", U'a', true, "a"},
        {"a blank", U' ', true, " "},
        {"u diaeresis", U'\u00FC', true, "\xC3\xBC"},
        {"a Cyrillic letter", U'\u0416', true, "\xD0\x96"},
        {"the euro sign", U'\u20AC', true, "\xE2\x82\xAC"},
        {"beyond the first plane", U'\U0001F600', true, "\xF0\x9F\x98\x80"},
        {"a tab", U'\t', false, ""},
        {"a line feed", U'\n', false, ""},
        {"DEL", U'\u007F', false, ""},
        {"a C1 control", U'\u0085', false, ""},
        {"the highest C1 control", U'\u009F', false, ""},
        {"no-break space, the first after them", U'\u00A0', true, "\xC2\xA0"},
        {"a surrogate", static_cast<char32_t>(0xD800), false, ""},
        {"past U+10FFFF", static_cast<char32_t>(0x110000), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSearch("x");
        EXPECT_EQ(appendSearchCharacter(c.character), c.appended);
        EXPECT_EQ(searchString(), "x" + c.bytes);
    }
}

// The limit counts characters, not bytes. Four-byte and two-byte characters alternate, so the full
// text is 128 * 4 + 127 * 2 = 766 bytes long and must still be accepted whole.
TEST_F(SearchTextTest, TheTextHolds255CharactersOfAnyLength)
{
    std::string full;
    for (int k = 0; k < 255; ++k) {
        // Asserted and not only expected, because the checks after the loop make sense only with a
        // text that is exactly full.
        ASSERT_TRUE(appendSearchCharacter(k % 2 == 0 ? U'\U0001F600' : U'\u0416')) << k;
        full += k % 2 == 0 ? "\xF0\x9F\x98\x80" : "\xD0\x96";
    }
    EXPECT_EQ(searchCharacterCount(), 255);
    EXPECT_FALSE(appendSearchCharacter(U'a')) << "the 256th";
    EXPECT_EQ(searchString(), full);
    eraseSearchChar();
    // The last character was added at k = 254, an even number, so it is the four-byte one. Taking
    // it away leaves 254 characters, which is why the next append succeeds again.
    EXPECT_EQ(searchString(), full.substr(0, full.size() - 4)) << "a whole character goes";
    EXPECT_TRUE(appendSearchCharacter(U'a'));
}

// The text is one, two and three bytes a character, so the first Backspace must take three bytes
// and the second two. Taking a single byte would leave a broken UTF-8 sequence.
TEST_F(SearchTextTest, BackspaceTakesOneCharacterAndCtrlBackspaceAll)
{
    setSearch("Z\xC3\xBC\xE2\x82\xAC");
    eraseSearchChar();
    EXPECT_EQ(searchString(), "Z\xC3\xBC");
    eraseSearchChar();
    EXPECT_EQ(searchString(), "Z");
    setSearch("Z\xC3\xBCrich");
    clearSearchText();
    EXPECT_EQ(searchString(), "");
    EXPECT_EQ(searchCharacterCount(), 0);
}

TEST_F(SearchTextTest, F6SwitchesAnyCaseOnAndOff)
{
    EXPECT_FALSE(viewer().search.anyCase);
    toggleAnyCase();
    EXPECT_TRUE(viewer().search.anyCase);
    toggleAnyCase();
    EXPECT_FALSE(viewer().search.anyCase);
}

// anyCase is turned on first, so that a regex switch which reset it would be noticed.
TEST_F(SearchTextTest, F7SwitchesTheRegexModeOnAndOffAndLeavesAnyCase)
{
    viewer().search.anyCase = true;
    EXPECT_FALSE(viewer().search.regex);
    toggleRegex();
    EXPECT_TRUE(viewer().search.regex);
    EXPECT_TRUE(viewer().search.anyCase);
    toggleRegex();
    EXPECT_FALSE(viewer().search.regex);
}

} // namespace
