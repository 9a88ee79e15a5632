// The narrowing of UTF-16 text to a byte a code unit in both orders: ASCII and line ends kept,
// units whose bytes look like ASCII digits or line ends, surrogate halves and a last odd byte
// made one byte that is not ASCII, and the same result in place.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "state/utf16_decoding.h"
#include "support/utf16_text.h"

using namespace std::string_literals;

namespace
{

struct NarrowCase {
    const char* name;
    std::u16string text;
    std::string lastOddByte; // a byte after the units, without its pair
    std::string narrowed;    // '#' for NarrowedOther
};

std::string narrowed(const std::string& bytes, bool bigEndian)
{
    std::string out(bytes.size(), '?');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    out.resize(
        narrowUtf16(in, bytes.size(), bigEndian, reinterpret_cast<unsigned char*>(out.data())));
    return out;
}

std::string narrowedInPlace(std::string bytes, bool bigEndian)
{
    auto* units = reinterpret_cast<unsigned char*>(bytes.data());
    bytes.resize(narrowUtf16(units, bytes.size(), bigEndian, units));
    return bytes;
}

TEST(Utf16Narrowing, KeepsAsciiAndLineEndsAndMakesEveryOtherUnitOneByteThatIsNotAscii)
{
    const NarrowCase cases[] = {
        {"empty", u"", "", ""},
        {"a timestamp", u"2027-01-01 06:05:30,250 Z", "", "2027-01-01 06:05:30,250 Z"},
        {"LF, CR LF, a lone CR and a tab", u"a\nb\r\nc\rd\te", "", "a\nb\r\nc\rd\te"},
        {"NUL is ASCII", u"a\0b"s, "", "a\0b"s},
        {"a Latin-1 letter", u"Z\u00FCrich", "", "Z#rich"},
        {"the last unit below 0x80, the first above", u"\u007F\u0080", "", "\x7F#"},
        {"bytes LF LF: not a line end", u"a\u0A0Ab", "", "a#b"},
        {"bytes CR LF and LF CR: not line ends", u"\u0D0A\u0A0D", "", "##"},
        {"bytes '1' '0': not digits", u"12\u303134", "", "12#34"},
        {"CJK", u"\u6771\u4EAC 10:00", "", "## 10:00"},
        {"a surrogate pair: two units", u"x\U0001F600y", "", "x##y"},
        {"a lone low surrogate", u"1\xDC00", "", "1#"},
        {"the byte-order mark", u"\uFEFF10:00", "", "#10:00"},
        {"a last odd byte", u"ab", "c", "ab#"},
        {"an odd byte alone", u"", "\n", "#"},
    };
    for (const NarrowCase& c : cases)
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? ", BE" : ", LE"));
            const std::string bytes = utf16Bytes(c.text, bigEndian) + c.lastOddByte;
            std::string expected = c.narrowed;
            std::replace(expected.begin(), expected.end(), '#', static_cast<char>(NarrowedOther));
            EXPECT_EQ(narrowed(bytes, bigEndian), expected);
            EXPECT_EQ(narrowedInPlace(bytes, bigEndian), expected);
        }
}

} // namespace
