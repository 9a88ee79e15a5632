// The one matcher: every match it finds in a row of bytes (overlapping ones too), exact and
// any case, over a file that is UTF-8 and one that is not, at the row's edges, over control
// bytes, and for texts longer than the row or with characters the file cannot hold.
#include "search/matcher.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using Spans = std::vector<std::pair<int32_t, int32_t>>; // start, length

// One search and its outcome: text is compiled in the given mode for a file that is UTF-8 or not,
// then looked for in row. text is UTF-8 in every case, even where utf8 is false and row holds
// Windows-1252 bytes, so the two bytes C3 A9 are expected to find the single byte E9.
struct MatchCase {
    const char* name;
    MatchMode mode;
    bool utf8;
    std::string text;
    std::string row;
    // Every match in order of its start, counted in bytes and not in characters: the last letter
    // of "caf\xC3\xA9" is {3, 2}.
    Spans expected;
};

constexpr MatchMode Exact = MatchMode::Exact;
constexpr MatchMode AnyCase = MatchMode::AnyCase;

// Collects the matches by asking nextMatch again one byte after the start of the last match, not
// after its end, so overlapping ones are found: "aa" in "aaa" gives 0, then 1, and the search from
// 2 fails. span carries the loop's state, and its values are used only after a call that returned
// true.
Spans allMatches(const Matcher& m, const std::string& row)
{
    Spans spans;
    const auto* bytes = reinterpret_cast<const unsigned char*>(row.data());
    MatchSpan span{};
    for (int32_t from = 0; nextMatch(m, bytes, static_cast<int32_t>(row.size()), from, span);
         from = span.start + 1)
        spans.emplace_back(span.start, span.length);
    return spans;
}

TEST(Matcher, FindsEveryMatchOfTheRule)
{
    // The spans show where a match's length departs from the text's. The text k finds K as {0, 1}
    // and the Kelvin sign as {1, 3}, and Zurich in capitals takes seven bytes for six letters. The
    // row with a NUL is built with an explicit length, because a plain literal would end at the
    // NUL.
    const MatchCase cases[] = {
        {"exact, two places", Exact, false, "err", "error err", {{0, 3}, {6, 3}}},
        {"overlapping matches", Exact, false, "aa", "aaa", {{0, 2}, {1, 2}}},
        {"a match that ends on the last byte", Exact, false, "bc", "abc", {{1, 2}}},
        {"the whole row", Exact, false, "abc", "abc", {{0, 3}}},
        {"a text longer than the row", Exact, false, "abcd", "abc", {}},
        {"a control byte reads as a blank", Exact, false, "a b", std::string("a\0b", 3), {{0, 3}}},
        {"a tab reads as a blank", Exact, false, "a b", "a\tb", {{0, 3}}},
        {"a CR is no blank", Exact, false, "a b", "a\rb", {}},
        {"a LF is no blank", Exact, false, "a b", "a\nb", {}},
        {"a blank is no letter", Exact, false, "a.b", "a b", {}},
        {"exact keeps case", Exact, false, "Err", "err ERR", {}},
        {"a character as its Windows-1252 byte",
         Exact,
         false,
         "\xC3\xA9",
         "\xE9t\xE9",
         {{0, 1}, {2, 1}}},
        {"UTF-8 bytes in a UTF-8 file", Exact, true, "\xC3\xA9", "caf\xC3\xA9", {{3, 2}}},
        {"a lone byte is not the character in a UTF-8 file",
         Exact,
         true,
         "\xC3\xA9",
         "caf\xE9",
         {}},
        {"any case, ASCII",
         AnyCase,
         false,
         "error",
         "Error ERROR error",
         {{0, 5}, {6, 5}, {12, 5}}},
        {"any case, A grave", AnyCase, false, "\xC3\x80", "\xE0\xC0", {{0, 1}, {1, 1}}},
        {"any case, s caron", AnyCase, false, "\xC5\xA1", "\x8A\x9A", {{0, 1}, {1, 1}}},
        {"any case, y diaeresis", AnyCase, false, "\xC3\xBF", "\x9F\xFF", {{0, 1}, {1, 1}}},
        {"any case, the micro sign alone", AnyCase, false, "\xC2\xB5", "\xB5M", {{0, 1}}},
        {"any case over bytes, blanks", AnyCase, false, "A B", "a\tb", {{0, 3}}},
        {"UTF-8 any case, i and I", AnyCase, true, "i", "iI", {{0, 1}, {1, 1}}},
        {"UTF-8 any case, sharp s and its capital, not ss",
         AnyCase,
         true,
         "\xC3\x9F",
         "\xC3\x9F \xE1\xBA\x9E ss SS",
         {{0, 2}, {3, 3}}},
        {"UTF-8 any case, the Kelvin sign is a k",
         AnyCase,
         true,
         "k",
         "K\xE2\x84\xAA",
         {{0, 1}, {1, 3}}},
        {"UTF-8 any case, the three sigmas",
         AnyCase,
         true,
         "\xCF\x83",
         "\xCE\xA3\xCF\x82",
         {{0, 2}, {2, 2}}},
        {"UTF-8 any case, Zurich in capitals",
         AnyCase,
         true,
         "Z\xC3\xBCrich",
         "at Z\xC3\x9CRICH.",
         {{3, 7}}},
        {"UTF-8 any case, Cyrillic", AnyCase, true, "\xD0\xB6", "\xD0\x96", {{0, 2}}},
        {"UTF-8 any case, a control byte reads as a blank", AnyCase, true, "a b", "A\tB", {{0, 3}}},
        {"UTF-8 any case, an invalid byte is no letter", AnyCase, true, "\xC3\xBC", "\xFC", {}},
        {"UTF-8 any case, a text longer than the row", AnyCase, true, "abc", "AB", {}},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One matcher serves all cases, so each compile must also replace whatever the previous
        // text and mode left in it.
        static Matcher m;
        compileMatcher(m, c.text.c_str(), c.mode, MatchSyntax::Literal, c.utf8);
        // Holds for the cases with no matches too: "abcd" is a text that can be found, only not in
        // the row "abc".
        EXPECT_TRUE(m.findable);
        EXPECT_EQ(allMatches(m, c.row), c.expected);
    }
}

// These texts leave findable false in both modes, and a search with such a matcher must return no
// match. missingCharacter tells the cause apart: it is set only for the Cyrillic letter that
// Windows-1252 lacks, not for an empty text or one with a control character.
TEST(Matcher, SomeTextsMatchNothing)
{
    struct Case {
        const char* name;
        std::string text;
        bool utf8;
        bool missingCharacter;
    } const cases[] = {
        {"an empty text", "", false, false},
        {"a character Windows-1252 lacks", "\xD0\x96", false, true},
        {"a CR kept from a configuration line", "abc\r", false, false},
        {"the last control character", "a\x1f", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const MatchMode mode : {Exact, AnyCase}) {
            static Matcher m;
            compileMatcher(m, c.text.c_str(), mode, MatchSyntax::Literal, c.utf8);
            EXPECT_FALSE(m.findable);
            EXPECT_EQ(m.missingCharacter, c.missingCharacter);
            // The row holds abc twice and the bytes D0 96, so a matcher that dropped the CR from
            // "abc\r", or compared the Cyrillic letter's UTF-8 bytes directly, would find
            // something here.
            EXPECT_EQ(allMatches(m, "abc\xD0\x96 abc"), Spans{});
        }
    }
    static Matcher m;
    compileMatcher(m, "\xD0\x96", Exact, MatchSyntax::Literal, true);
    EXPECT_TRUE(m.findable) << "a UTF-8 file holds every character";
}

// The lengths are sums over the characters, each taken at its shortest or longest form in UTF-8. s
// is one byte, or two as the long s, and k is one byte, or three as the Kelvin sign, so "sk" spans
// 1 + 1 = 2 to 2 + 3 = 5.
TEST(Matcher, MatchLengthsSpanEveryForm)
{
    struct Case {
        std::string text;
        int32_t shortest;
        int32_t longest;
    } const cases[] = {{"k", 1, 3}, {"ab", 2, 2}, {"\xC3\x9F", 2, 3}, {"sk", 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        static Matcher m;
        compileMatcher(m, c.text.c_str(), AnyCase, MatchSyntax::Literal, true);
        EXPECT_EQ(m.shortestMatch, c.shortest);
        EXPECT_EQ(m.longestMatch, c.longest);
    }
}

TEST(Matcher, TheLiteralHoldsTheBytesEveryMatchHas)
{
    static Matcher m;
    compileMatcher(m, "a b", Exact, MatchSyntax::Literal, false);
    ASSERT_EQ(m.literal.count, 2) << "no blank: control bytes match it too";
    EXPECT_EQ(m.literal.bytes[0].offset, 0);
    // The index in the list is not the offset in the match: the second entry lies at offset 2
    // because the blank at offset 1 is left out.
    EXPECT_EQ(m.literal.bytes[1].offset, 2);
    EXPECT_EQ(m.literal.bytes[1].valueCount, 1);
    compileMatcher(m, "Ab", AnyCase, MatchSyntax::Literal, false);
    ASSERT_EQ(m.literal.count, 2);
    // valueCount is the number of byte values a match may have at that offset, here A and a.
    EXPECT_EQ(m.literal.bytes[0].valueCount, 2);
    // k has a form of three bytes: after it no offset is fixed; its first byte is k, K or E2.
    compileMatcher(m, "kab", AnyCase, MatchSyntax::Literal, true);
    ASSERT_EQ(m.literal.count, 1);
    EXPECT_EQ(m.literal.bytes[0].valueCount, 3);
    compileMatcher(m,
                   "\xC3\xBC"
                   "k",
                   AnyCase, MatchSyntax::Literal, true); // u diaeresis: C3 BC or C3 9C
    ASSERT_EQ(m.literal.count, 2);
    // Offsets count bytes, so this is the second byte of the u diaeresis, and its two values are
    // BC and 9C.
    EXPECT_EQ(m.literal.bytes[1].offset, 1);
    EXPECT_EQ(m.literal.bytes[1].valueCount, 2);
}

} // namespace
