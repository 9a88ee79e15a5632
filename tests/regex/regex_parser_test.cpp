// The pattern parser: which patterns compile, and where the others go wrong; the required
// literal; the limits of the fixed arenas.
#include <string>

#include <gtest/gtest.h>

#include "regex/regex_compiler.h"

namespace
{

// Compiles patterns into one shared program and checks what the parser reports or leaves in it.
// The tests call compiled(), which refills program and returns a copy of its error; the counts,
// code length and literal are then read from program itself. Those reads hold only until the next
// compile, so each must directly follow the pattern it is about.
RegexProgram program;

struct ParseCase {
    const char* pattern;
    RegexErrorKind kind;
    int32_t position; // the character the error points at, from 0
};

// Takes the pattern by its size, so it needs no terminator. By default it compiles in byte mode
// and exact case.
RegexError compiled(const std::string& pattern, bool utf8 = false, bool anyCase = false)
{
    compileRegex(pattern.data(), static_cast<int32_t>(pattern.size()), utf8, anyCase, program);
    return program.error;
}

TEST(RegexParser, ValidAndInvalidPatternsWithTheirErrorPositions)
{
    using K = RegexErrorKind;
    // Positions name the construct at fault, not the place where parsing stopped. In "((a)" the
    // inner group is closed, so the outer '(' at 0 is reported. In "a*?+" the '?' belongs to the
    // '*', which leaves the '+' at 3 with nothing to repeat. "(a{100}){100}" is short but asks for
    // 100 * 100 = 10,000 copies of 'a'.
    const ParseCase cases[] = {
        {"", K::None, 0},
        {"a", K::None, 0},
        {"a|b", K::None, 0},
        {"a|", K::None, 0},
        {"()", K::None, 0},
        {"(?:a)", K::None, 0},
        {"[]a]", K::None, 0}, // a ']' first in a class is itself
        {"[^]a]", K::None, 0},
        {"[a-]", K::None, 0}, // a '-' last is itself
        {"[a-a]", K::None, 0},
        {"[\\d-]", K::None, 0},
        {"a{2}b{2,}c{2,3}?", K::None, 0},
        {"a{", K::None, 0}, // a '{' that opens no count is itself
        {"a{x}", K::None, 0},
        {"a{2", K::None, 0},
        {"x{,3}", K::None, 0},
        {"\\.\\\\\\t\\x41\\(\\[\\{\\*\\+\\?\\|\\^\\$", K::None, 0},
        {"^a$", K::None, 0},
        {"\\bword\\B", K::None, 0},
        {"(a*)*b", K::None, 0},
        {".*?", K::None, 0},
        {"\xC3\xA9+", K::None, 0},
        {"a(b", K::MissingParenthesis, 1},
        {"(?:a", K::MissingParenthesis, 0},
        {"((a)", K::MissingParenthesis, 0},
        {"a)", K::UnmatchedParenthesis, 1},
        {"(a))", K::UnmatchedParenthesis, 3},
        {"[ab", K::MissingBracket, 0},
        {"x[", K::MissingBracket, 1},
        {"[]", K::MissingBracket, 0},
        {"[z-a]", K::BadRange, 1},
        {"a[\\d-z]", K::BadRange, 2},
        {"[a-\\w]", K::BadRange, 1},
        {"a\\", K::BadEscape, 1},
        {"\\q", K::BadEscape, 0},
        {"\\1", K::BadEscape, 0},
        {"[\\b]", K::BadEscape, 1},
        {"\\xG1", K::BadHex, 0},
        {"ab\\x4", K::BadHex, 2},
        {"*a", K::NothingToRepeat, 0},
        {"a|*", K::NothingToRepeat, 2},
        {"(+)", K::NothingToRepeat, 1},
        {"a**", K::NothingToRepeat, 2},
        {"a*?+", K::NothingToRepeat, 3},
        {"^*", K::NothingToRepeat, 1},
        {"\\b+", K::NothingToRepeat, 2},
        {"{2}", K::NothingToRepeat, 0},
        {"a{3,2}", K::BadRepeat, 1},
        {"a{70000}", K::BadRepeat, 1},
        {"(?=a)", K::UnsupportedGroup, 0},
        {"x(?i)a", K::UnsupportedGroup, 1},
        {"(a{100}){100}", K::TooLarge, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        const RegexError error = compiled(c.pattern, true);
        EXPECT_EQ(error.kind, c.kind);
        // For patterns that compile, the 0 in the table only fills the field and is not compared.
        if (c.kind != RegexErrorKind::None) {
            EXPECT_EQ(error.position, c.position);
        }
    }
}

TEST(RegexParser, ArenasHoldTheirStatedLimitsAndRefuseOneMore)
{
    EXPECT_EQ(compiled(std::string(RegexPatternLimit, 'a')).kind, RegexErrorKind::None);
    EXPECT_EQ(program.setCount, RegexSetsMost); // one set for each character
    // Positions count from 0, so the first character past the limit has the index
    // RegexPatternLimit.
    const RegexError tooLong = compiled(std::string(RegexPatternLimit + 1, 'a'));
    EXPECT_EQ(tooLong.kind, RegexErrorKind::PatternTooLong);
    EXPECT_EQ(tooLong.position, RegexPatternLimit);

    // The patterns with the most nodes for their length: a concatenation per '|', a set and a
    // repetition per "a*", a concatenation per "()".
    const auto repeated = [](const std::string& piece) {
        std::string pattern;
        // Stops at the first length that reaches the limit. The two-character pieces land on it
        // exactly only while RegexPatternLimit is even; with an odd limit they would overshoot by
        // one and be refused as too long.
        while (pattern.size() < static_cast<size_t>(RegexPatternLimit))
            pattern += piece;
        return pattern;
    };
    for (const std::string& dense : {repeated("|"), repeated("a*"), repeated("()")}) {
        SCOPED_TRACE(dense);
        EXPECT_EQ(compiled(dense).kind, RegexErrorKind::None);
        EXPECT_LE(program.nodeCount, RegexNodesMost);
    }

    // a{n} is n instructions and Match.
    EXPECT_EQ(compiled("a{" + std::to_string(RegexInstructionsMost - 1) + "}").kind,
              RegexErrorKind::None);
    // The largest count accepted is RegexInstructionsMost - 1, because Match takes the last place;
    // exactly full is still allowed.
    EXPECT_EQ(program.codeLength, RegexInstructionsMost);
    EXPECT_EQ(compiled("a{" + std::to_string(RegexInstructionsMost) + "}").kind,
              RegexErrorKind::TooLarge);

    // Unbounded repetitions inside one another.
    const auto nested = [](int32_t depth) {
        // Depth 1 is "a*", depth 2 "(?:a*)*", depth 3 "(?:(?:a*)*)*": each level wraps the last in
        // one more loop.
        std::string pattern = "a*";
        for (int32_t level = 1; level < depth; ++level)
            pattern = "(?:" + pattern + ")*";
        return pattern;
    };
    EXPECT_EQ(compiled(nested(RegexLoopDepthMost)).kind, RegexErrorKind::None);
    EXPECT_EQ(compiled(nested(RegexLoopDepthMost + 1)).kind, RegexErrorKind::TooLarge);

    // Groups inside one another; the error points at the first group past the limit.
    const std::string deepest(RegexNestingMost, '(');
    EXPECT_EQ(compiled(deepest + "a" + std::string(RegexNestingMost, ')')).kind,
              RegexErrorKind::None);
    // The allowed groups open at 0 to RegexNestingMost - 1, so the extra '(' stands at
    // RegexNestingMost.
    const RegexError tooDeep = compiled(deepest + "(a" + std::string(RegexNestingMost + 1, ')'));
    EXPECT_EQ(tooDeep.kind, RegexErrorKind::TooLarge);
    EXPECT_EQ(tooDeep.position, RegexNestingMost);
}

// The literal is given as the bytes a row would hold in that mode, not as the pattern spells it.
struct LiteralCase {
    const char* pattern;
    bool utf8;
    bool anyCase;
    const char* literal;
};

TEST(RegexParser, RequiredLiteralIsTheLongestRunEveryMatchHolds)
{
    // A repetition counts with its least number of rounds, so "(ab){2,3}" gives "abab", while an
    // optional part gives nothing: "(a+bc)?x" leaves "x". Of several runs the longest wins, as "
    // retry" does over "ms ". Alternatives without a common run, and any case, give an empty
    // literal. Pattern text is UTF-8 in both modes: C3 A9 becomes the single byte E9 in byte mode,
    // and \xE9 becomes C3 A9 in UTF-8 mode.
    const LiteralCase cases[] = {
        {"timeout after \\d+ ms", false, false, "timeout after "},
        {"[a-z]+ms [a-z]+ retry", false, false, " retry"},
        {"ERR(OR)?|fail[a-z]+", false, false, ""},
        {"a(bc)+d", false, false, "bc"},
        {"(abc){2}", false, false, "abcabc"},
        {"(ab){2,3}", false, false, "abab"},
        {"x?yz", false, false, "yz"},
        {"(a+bc)?x", false, false, "x"},
        {"^start$", false, false, "start"},
        {"\\x41BC\\.", false, false, "ABC."},
        {"ab", false, true, ""},
        {"\xC3\xA9t\xC3\xA9", true, false, "\xC3\xA9t\xC3\xA9"},
        {"\xC3\xA9t\xC3\xA9", false, false, "\xE9t\xE9"},
        {"\\xE9", true, false, "\xC3\xA9"},
        {"\\xE9", false, false, "\xE9"},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Asserted rather than expected, since the literal of a pattern that failed to compile
        // would say nothing.
        ASSERT_EQ(compiled(c.pattern, c.utf8, c.anyCase).kind, RegexErrorKind::None);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(program.literal),
                              static_cast<size_t>(program.literalLength)),
                  c.literal);
    }
}

} // namespace
