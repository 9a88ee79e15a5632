// The UTF-8 decoder of rows, the Windows-1252 characters of invalid bytes, and the rule that
// tells a UTF-8 file by its first bytes.
#include <string>

#include <gtest/gtest.h>

#include "state/utf8_decoding.h"

using namespace std::string_literals;

namespace
{

// Holds decodeUtf8, windows1252Character, isUtf8Sample and wideUnits to expected results. For an
// invalid sequence decodeUtf8 takes one byte and gives that byte's Windows-1252 character, so a
// caller that advances by the bytes taken still moves on and retries at the very next byte.
// isUtf8Sample judges a whole sample and is more lenient at its end than decodeUtf8 is at the end
// of a row. wideUnits turns a decoded character into wchar_t units, whose count depends on the
// platform.
const unsigned char* bytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// code and taken are checked for invalid input too, where taken is 1 however many bytes the lead
// byte announced.
struct DecodeCase {
    const char* name;
    std::string bytes;
    char32_t code;
    int32_t taken;
    bool valid;
};

TEST(Utf8Decoding, DecodesValidSequencesAndTakesOneByteOfAnInvalidOne)
{
    // The pairs sit on either side of a limit: ED 9F BF is U+D7FF, while ED A0 80 would be the
    // surrogate U+D800; F4 8F BF BF is U+10FFFF, while F4 90 80 80 would be U+110000. In E2 28 A1
    // just E2 is taken, which leaves 28 to be decoded as its own character.
    const DecodeCase cases[] = {
        {"ASCII", "A", U'A', 1, true},
        {"two bytes", "\xC3\xBC", U'\u00FC', 2, true},
        {"three bytes", "\xE2\x86\x92", U'\u2192', 3, true},
        {"CJK", "\xE6\x97\xA5", U'\u65E5', 3, true},
        {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
        {"highest code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
        {"lowest two-byte form", "\xC2\x80", U'\u0080', 2, true},
        {"lowest three-byte form", "\xE0\xA0\x80", U'\u0800', 3, true},
        {"overlong two bytes", "\xC0\xAF", U'\u00C0', 1, false},
        {"overlong C1", "\xC1\xBF", U'\u00C1', 1, false},
        {"overlong three bytes", "\xE0\x80\xAF", U'\u00E0', 1, false},
        {"overlong four bytes", "\xF0\x80\x80\xAF", U'\u00F0', 1, false},
        {"high surrogate", "\xED\xA0\x80", U'\u00ED', 1, false},
        {"low surrogate", "\xED\xBF\xBF", U'\u00ED', 1, false},
        {"last before surrogates", "\xED\x9F\xBF", U'\uD7FF', 3, true},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U'\u00F4', 1, false},
        {"lead byte F5", "\xF5\x80\x80\x80", U'\u00F5', 1, false},
        {"byte FF", "\xFF", U'\u00FF', 1, false},
        {"lone continuation", "\x80", U'\u20AC', 1, false},
        {"continuation missing", "\xE2\x28\xA1", U'\u00E2', 1, false},
        {"third byte not a continuation", "\xE2\x82\x41", U'\u00E2', 1, false},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedCharacter d =
            decodeUtf8(bytesOf(c.bytes), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(d.code, c.code);
        EXPECT_EQ(d.bytes, c.taken);
        EXPECT_EQ(d.valid, c.valid);
    }
}

TEST(Utf8Decoding, ASequenceCutByTheEndOfTheRowIsInvalid)
{
    // The string holds all three bytes in both rounds and only the length passed shrinks, so a
    // decoder that read past it would find the complete arrow and wrongly report a valid
    // character.
    const std::string arrow = "\xE2\x86\x92";
    for (int32_t available : {1, 2}) {
        SCOPED_TRACE(available);
        const DecodedCharacter d = decodeUtf8(bytesOf(arrow), available);
        EXPECT_FALSE(d.valid);
        EXPECT_EQ(d.bytes, 1);
        EXPECT_EQ(d.code, U'\u00E2');
    }
    EXPECT_TRUE(decodeUtf8(bytesOf(arrow), 3).valid);
}

TEST(Utf8Decoding, InvalidBytesStandForTheirWindows1252Characters)
{
    // Windows-1252 differs from Latin-1 only in 0x80 to 0x9F, so most cases lie there. 0x81 and
    // 0x8D have no character assigned and keep their own value; from 0xA0 up the byte is the code
    // point.
    const std::pair<unsigned char, char32_t> cases[] = {
        {0x41, U'A'},      {0x80, U'\u20AC'}, {0x81, U'\u0081'}, {0x8A, U'\u0160'},
        {0x8D, U'\u008D'}, {0x93, U'\u201C'}, {0x99, U'\u2122'}, {0x9F, U'\u0178'},
        {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'}, {0xFF, U'\u00FF'},
    };
    for (const auto& [byte, code] : cases) {
        SCOPED_TRACE(static_cast<int>(byte));
        EXPECT_EQ(windows1252Character(byte), code);
    }
}

struct SampleCase {
    const char* name;
    std::string bytes;
    bool utf8;
};

TEST(Utf8Detection, ABomOrTextWithoutAnInvalidSequenceIsUtf8)
{
    // A mark settles the answer even when an invalid FC follows. A sequence cut by the end passes
    // if more bytes could complete it, as with E2 86; E0 80 fails because E0 must be followed by
    // A0 to BF.
    const SampleCase cases[] = {
        {"empty", "", true},
        {"pure ASCII", "plain log line\r\nanother\n", true},
        {"byte-order mark alone", "\xEF\xBB\xBF", true},
        {"byte-order mark before Windows-1252 text", "\xEF\xBB\xBFZ\xFCrich", true},
        {"one two-byte letter", "Z\xC3\xBCrich\n", true},
        {"CJK word", "\xE6\x97\xA5\xE5\xBF\x97\n", true},
        {"Windows-1252 letter", "Z\xFCrich\n", false},
        {"valid text, then one invalid byte", "Z\xC3\xBCrich \x80\n", false},
        {"overlong form", "a\xC0\xAF", false},
        {"surrogate", "a\xED\xA0\x80", false},
        {"a sequence cut by the sample's end", "Z\xC3\xBCrich \xE2\x86", true},
        {"only a cut sequence", "plain \xE2\x86", true},
        {"a cut sequence that could never be valid", "Z\xC3\xBC \xE0\x80", false},
        {"control bytes and NUL are valid", "a\tb\x01\x00\xC3\xBC"s, true},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isUtf8Sample(bytesOf(c.bytes), static_cast<int32_t>(c.bytes.size())), c.utf8);
    }
}

TEST(Utf8Decoding, WideUnitsSplitCharactersPastTheBasicPlaneOnlyFor16BitText)
{
    wchar_t units[2] = {};
    EXPECT_EQ(wideUnits(U'\u65E5', units), 1);
    EXPECT_EQ(units[0], static_cast<wchar_t>(0x65E5));
    // With 16-bit units, 1F600 less 10000 is F600: its upper bits, 3D, added to D800 give D83D,
    // and its low ten bits, 200, added to DC00 give DE00.
    const int32_t n = wideUnits(U'\U0001F600', units);
    if (sizeof(wchar_t) == 2) {
        ASSERT_EQ(n, 2);
        EXPECT_EQ(static_cast<unsigned>(units[0]), 0xD83Du);
        EXPECT_EQ(static_cast<unsigned>(units[1]), 0xDE00u);
    } else {
        ASSERT_EQ(n, 1);
        EXPECT_EQ(static_cast<unsigned>(units[0]), 0x1F600u);
    }
}

} // namespace
