// The UTF-16 find's needle: which texts give one and which units, where it next lies at a
// unit's place, the anchor taken from the file's own bytes, and the partner byte a frequent
// anchor takes.
#include <string>

#include <gtest/gtest.h>

#include "search/matcher.h"
#include "search/utf16_needle.h"
#include "support/utf16_text.h"

namespace
{

std::string needleOf(const char* text, MatchMode mode, MatchSyntax syntax, bool bigEndian)
{
    static Matcher matcher;
    compileMatcher(matcher, text, mode, syntax, true);
    Utf16Needle needle{};
    utf16NeedleOf(matcher, bigEndian, needle);
    return std::string(reinterpret_cast<const char*>(needle.bytes),
                       static_cast<size_t>(needle.length));
}

TEST(Utf16Needle, IsTheLongestBlankFreeRunOfAnExactLiteral)
{
    using enum MatchMode;
    using enum MatchSyntax;
    EXPECT_EQ(needleOf("segfault at", Exact, Literal, false), utf16Bytes(u"segfault"));
    EXPECT_EQ(needleOf("at segfault", Exact, Literal, true), utf16Bytes(u"segfault", true));
    EXPECT_EQ(needleOf("Z\xC3\xBCrich \xE6\x9D\xB1", Exact, Literal, false),
              utf16Bytes(u"Z\u00FCrich"));
    EXPECT_EQ(needleOf("\xF0\x9F\x98\x80", Exact, Literal, false), utf16Bytes(u"\U0001F600"));
    EXPECT_EQ(needleOf("ab cd", Exact, Literal, false), utf16Bytes(u"ab")) << "the first of two";
    EXPECT_EQ(needleOf("   ", Exact, Literal, false), "") << "blanks also match tabs";
    EXPECT_EQ(needleOf("segfault", AnyCase, Literal, false), "");
    EXPECT_EQ(needleOf("seg.ault", Exact, Regex, false), "");
    EXPECT_EQ(needleOf("ab\xEF\xBF\xBD", Exact, Literal, false), "")
        << "U+FFFD, which a row holds for an unpaired surrogate";
}

TEST(Utf16Needle, LiesOnlyAtAUnitsPlace)
{
    static Matcher matcher;
    compileMatcher(matcher, "ab", MatchMode::Exact, MatchSyntax::Literal, true);
    Utf16Needle needle{};
    utf16NeedleOf(matcher, false, needle);
    // The bytes 61 00 62 00 first lie at index 1, across two units, then at index 6.
    const std::string bytes = std::string("\x00\x61\x00\x62\x00", 5) + "X" + utf16Bytes(u"ab");
    EXPECT_EQ(nextUtf16Needle(needle, bytes.data(), 0, bytes.size()), 6u);
    EXPECT_EQ(nextUtf16Needle(needle, bytes.data(), 0, 8), 8u) << "cut by the length";
    EXPECT_EQ(nextUtf16Needle(needle, bytes.data(), 8, bytes.size()), bytes.size());
}

TEST(Utf16Needle, TheAnchorIsTheRarestByteOfTheSample)
{
    static Matcher matcher;
    compileMatcher(matcher, "eq", MatchMode::Exact, MatchSyntax::Literal, true);
    Utf16Needle needle{};
    utf16NeedleOf(matcher, false, needle);
    EXPECT_EQ(needle.anchor, 0) << "the first byte that is not 0";
    const std::string sample = utf16Bytes(u"eeeeeeeeq");
    chooseUtf16Anchor(needle, sample.data(), sample.size());
    EXPECT_EQ(needle.anchor, 2) << "q, never a 0 byte";
}

TEST(Utf16Needle, AFrequentAnchorTakesThePartnerAtTheTextsEnd)
{
    static Matcher matcher;
    compileMatcher(matcher, "upstreamed", MatchMode::Exact, MatchSyntax::Literal, true);
    Utf16Needle needle{};
    utf16NeedleOf(matcher, false, needle);
    EXPECT_EQ(needle.partner, -1);
    std::string lines;
    for (int k = 0; k < 4; ++k)
        lines += utf16Bytes(u"upstream queue flushed ");
    chooseUtf16Anchor(needle, lines.data(), lines.size());
    // p, the rarest, is in every line; d, the last byte that is not 0, lies at byte 18.
    EXPECT_EQ(needle.anchor, 2);
    EXPECT_EQ(needle.partner, 18);

    // Four lines (184 bytes), X, the text at the odd index 185, Y, the text at 206.
    const std::string hit =
        lines + "X" + utf16Bytes(u"upstreamed") + "Y" + utf16Bytes(u"upstreamed");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"met in the last starts, one by one", hit},
        {"met by the vector steps", hit + utf16Bytes(u" queue flushed queue flushed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextUtf16Needle(needle, c.bytes.data(), 0, c.bytes.size()), 206u);
        EXPECT_EQ(nextUtf16Needle(needle, c.bytes.data(), 0, 225), 225u) << "cut by the length";
    }

    const std::string rare = utf16Bytes(u"upstreamed" + std::u16string(246, u'x'));
    chooseUtf16Anchor(needle, rare.data(), rare.size());
    EXPECT_EQ(needle.partner, -1) << "p once in 256 units: memchr alone";
}

} // namespace
