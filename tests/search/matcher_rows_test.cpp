// The matcher's row questions in both syntaxes: a row's verdict and the spans of its marks,
// over rows as the page stores them and as a find reads them (control bytes still raw), with
// the one control-byte rule, and a text that is not a valid expression matching nothing.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "search/matcher.h"

namespace
{

using Spans = std::vector<std::pair<int32_t, int32_t>>; // start, end

constexpr MatchSyntax Literal = MatchSyntax::Literal;
constexpr MatchSyntax Regex = MatchSyntax::Regex;

struct RowCase {
    const char* name;
    MatchSyntax syntax;
    MatchMode mode;
    bool utf8;
    const char* text;
    std::string row;
    bool matches;
    Spans expected;
};

// The records are large: one of each for the whole file, off the stack.
Matcher& matcher()
{
    static const auto record = std::make_unique<Matcher>();
    return *record;
}

MatchScratch& scratch()
{
    static const auto record = std::make_unique<MatchScratch>();
    return *record;
}

const unsigned char* bytesOf(const std::string& row)
{
    return reinterpret_cast<const unsigned char*>(row.data());
}

Spans rowSpans(const std::string& row)
{
    const auto length = static_cast<int32_t>(row.size());
    const int32_t count = rowMatchSpans(matcher(), scratch(), bytesOf(row), length);
    Spans spans;
    for (int32_t k = 0; k < count; ++k)
        spans.emplace_back(scratch().spans[k].start, scratch().spans[k].end);
    return spans;
}

TEST(MatcherRows, VerdictsAndSpansFollowTheRule)
{
    const RowCase cases[] = {
        // A literal marks every occurrence, overlapping ones too; a regex the
        // non-overlapping ones of global matching.
        {"literal overlaps", Literal, MatchMode::Exact, false, "aa", "aaa", true, {{0, 2}, {1, 3}}},
        {"regex does not", Regex, MatchMode::Exact, false, "aa", "aaa", true, {{0, 2}}},
        {"leftmost first", Regex, MatchMode::Exact, false, "a|ab", "ab", true, {{0, 1}}},
        {"alternatives",
         Regex,
         MatchMode::Exact,
         false,
         "ERR(OR)?|fail[a-z]+",
         "ERROR failed ERR",
         true,
         {{0, 5}, {6, 12}, {13, 16}}},
        {"fail needs a letter",
         Regex,
         MatchMode::Exact,
         false,
         "ERR(OR)?|fail[a-z]+",
         "fail.",
         false,
         {}},
        // Anchors and \b see the whole row, not one place.
        {"start of the row", Regex, MatchMode::Exact, false, "^ab", "ab ab", true, {{0, 2}}},
        {"end of the row", Regex, MatchMode::Exact, false, "ab$", "ab ab", true, {{3, 5}}},
        {"not at the start", Regex, MatchMode::Exact, false, "^b", "ab", false, {}},
        {"word edges", Regex, MatchMode::Exact, false, "\\bid\\b", "idx id_ id", true, {{8, 10}}},
        // An empty match marks nothing, but the row matches.
        {"empty match", Regex, MatchMode::Exact, false, "x*", "ab", true, {}},
        {"empty row", Regex, MatchMode::Exact, false, "^$", "", true, {}},
        // Any case applies to both syntaxes.
        {"any case", Regex, MatchMode::AnyCase, false, "err[a-z]+", "ERRor", true, {{0, 5}}},
        {"characters in UTF-8",
         Regex,
         MatchMode::Exact,
         true,
         "\xC3\xA9.",
         "\xC3\xA9\xC3\xA9",
         true,
         {{0, 4}}},
        {"bytes elsewhere",
         Regex,
         MatchMode::Exact,
         false,
         "\xC3\xA9.",
         "\xE9\xE9",
         true,
         {{0, 2}}},
        // A control byte reads as a blank in either syntax: a tab matches a blank and \s,
        // and an escaped control character matches nothing, as a typed one does.
        {"tab as a blank, literal",
         Literal,
         MatchMode::Exact,
         false,
         "a b",
         "a\tb",
         true,
         {{0, 3}}},
        {"tab as a blank, regex", Regex, MatchMode::Exact, false, "a b", "a\tb", true, {{0, 3}}},
        {"tab as \\s", Regex, MatchMode::Exact, false, "a\\sb", "a\tb", true, {{0, 3}}},
        {"NUL as a blank",
         Regex,
         MatchMode::Exact,
         false,
         "a[ ]b",
         std::string("a\0b", 3),
         true,
         {{0, 3}}},
        {"\\t matches no row", Regex, MatchMode::Exact, false, "a\\tb", "a\tb", false, {}},
        {"\\x09 neither", Regex, MatchMode::Exact, false, "\\x09", "\t", false, {}},
        // Not a valid expression: nothing matches.
        {"half-typed group", Regex, MatchMode::Exact, false, "a(b", "a(b", false, {}},
        {"empty text", Regex, MatchMode::Exact, false, "", "ab", false, {}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        compileMatcher(matcher(), c.text, c.mode, c.syntax, c.utf8);
        const auto length = static_cast<int32_t>(c.row.size());
        EXPECT_EQ(rowMatches(matcher(), scratch(), bytesOf(c.row), length), c.matches);
        EXPECT_EQ(rowSpans(c.row), c.expected);
    }
}

TEST(MatcherRows, TheMatchAtAPlaceIsOneOfTheRowsSpans)
{
    compileMatcher(matcher(), "b+", MatchMode::Exact, Regex, false);
    const std::string row = "abbab";
    const auto length = static_cast<int32_t>(row.size());
    const int32_t expected[] = {0, 2, 0, 0, 1}; // the second b only inside the first match
    for (int32_t at = 0; at < length; ++at)
        EXPECT_EQ(rowMatchLengthAt(matcher(), scratch(), bytesOf(row), length, at), expected[at])
            << "at " << at;
}

TEST(MatcherRows, AnExpressionKeepsWhereItGoesWrong)
{
    compileMatcher(matcher(), "a(b", MatchMode::Exact, Regex, false);
    EXPECT_FALSE(matcher().findable);
    EXPECT_EQ(matcher().program.error.kind, RegexErrorKind::MissingParenthesis);
    compileMatcher(matcher(), "a(b", MatchMode::Exact, Literal, false);
    EXPECT_TRUE(matcher().findable) << "the same text is a fine literal";
    EXPECT_EQ(matcher().program.error.kind, RegexErrorKind::None);
}

// The find's filter looks for the required literal; its bytes sit at offsets from the
// literal's start, and a control byte read as a blank counts for a blank.
TEST(MatcherRows, TheRequiredLiteralFeedsTheFilter)
{
    compileMatcher(matcher(), "timeout after \\d+ ms", MatchMode::Exact, Regex, false);
    ASSERT_EQ(matcher().literal.count, 12) << "timeout after, without its blank";
    EXPECT_EQ(matcher().literal.bytes[0].offset, 0);
    EXPECT_EQ(matcher().literal.bytes[0].values[0], 't');
    EXPECT_EQ(matcher().literal.bytes[7].offset, 8) << "past the blank";
    compileMatcher(matcher(), "ERR|fail", MatchMode::Exact, Regex, false);
    EXPECT_EQ(matcher().literal.count, 0) << "an alternation holds no one literal";
}

} // namespace
