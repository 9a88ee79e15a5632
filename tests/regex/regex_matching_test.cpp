// Matching: row verdicts of the lazy DFA and the spans of global matching, worked out by hand
// from the leftmost-first rule, in both modes and any case; the known differences from PCRE2;
// linear time on hostile patterns; the DFA cache when it fills; the scan of a block of lines.
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "regex/regex_compiler.h"
#include "regex/regex_dfa.h"
#include "regex/regex_spans.h"

namespace
{

RegexProgram program;
RegexDfaCache cache;
RegexThreads threads;
RegexSpan spans[RegexPatternLimit];

using Spans = std::vector<std::pair<int32_t, int32_t>>;

struct MatchCase {
    const char* pattern;
    const char* row;
    bool utf8;
    bool anyCase;
    bool matched;
    Spans spans;
};

void compilePattern(const std::string& pattern, bool utf8, bool anyCase)
{
    compileRegex(pattern.data(), static_cast<int32_t>(pattern.size()), utf8, anyCase, program);
    ASSERT_EQ(program.error.kind, RegexErrorKind::None);
}

const unsigned char* bytesOf(const std::string& row)
{
    return reinterpret_cast<const unsigned char*>(row.data());
}

bool dfaVerdict(const std::string& row)
{
    return regexRowMatches(program, cache, bytesOf(row), static_cast<int32_t>(row.size()));
}

Spans spansOf(const std::string& row, bool& matched)
{
    const RegexSpans found = regexMatchSpans(
        program, threads, bytesOf(row), static_cast<int32_t>(row.size()), spans, RegexPatternLimit);
    matched = found.matched;
    Spans out;
    for (int32_t k = 0; k < found.count; ++k)
        out.emplace_back(spans[k].start, spans[k].end);
    return out;
}

void expectCases(const MatchCase* cases, size_t count)
{
    for (size_t k = 0; k < count; ++k) {
        const MatchCase& c = cases[k];
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.row);
        compilePattern(c.pattern, c.utf8, c.anyCase);
        bool matched = false;
        EXPECT_EQ(spansOf(c.row, matched), c.spans);
        EXPECT_EQ(matched, c.matched);
        EXPECT_EQ(dfaVerdict(c.row), c.matched);
    }
}

TEST(RegexMatching, MarksFollowLeftmostFirstGlobalMatching)
{
    const MatchCase cases[] = {
        {"a|ab", "ab", false, false, true, {{0, 1}}},
        {"ab|a", "ab", false, false, true, {{0, 2}}},
        {"(a|ab)(c|bcd)", "abcd", false, false, true, {{0, 4}}},
        {"a*", "baaa", false, false, true, {{1, 4}}},
        {"x*", "abc", false, false, true, {}}, // empty matches mark nothing
        {"x", "abc", false, false, false, {}},
        {"a+?", "aaa", false, false, true, {{0, 1}, {1, 2}, {2, 3}}},
        {"a{2,3}", "aaaaaaa", false, false, true, {{0, 3}, {3, 6}}},
        {"a{2,3}?", "aaaaa", false, false, true, {{0, 2}, {2, 4}}},
        {"^a", "aa", false, false, true, {{0, 1}}},
        {"a$", "aa", false, false, true, {{1, 2}}},
        {"^$", "", false, false, true, {}},
        {"\\bfoo\\b", "foo foobar foo", false, false, true, {{0, 3}, {11, 14}}},
        {"\\Boo", "foo oo", false, false, true, {{1, 3}}},
        {"colou?r", "COLOR Colour", false, true, true, {{0, 5}, {6, 12}}},
        {"[^a-z]+", "abCD1ef", false, true, true, {{4, 5}}},
        {"a.c",
         "a\tc a\x01"
         "c",
         false,
         false,
         true,
         {{0, 3}, {4, 7}}},
        {"\\d+\\s\\w", "42 x 7\ty", false, false, true, {{0, 4}, {5, 8}}},
        {"\\D\\W\\S", "a-b", false, false, true, {{0, 3}}},
        {"timeout after \\d+ ms", "x timeout after 250 ms", false, false, true, {{2, 22}}},
        // A turn of a repetition that matches nothing leaves it, where the next turn would
        // have been tried, so the empty alternative ends the match at the first 'a' it can.
        {"(?:|.){1,}a", "xaa", false, false, true, {{0, 2}, {2, 3}}},
        {"(?:(?:$1||c+)|.)*", "c_", false, false, true, {{0, 1}, {1, 2}}},
        // Characters in a UTF-8 row, bytes as Windows-1252 characters elsewhere.
        {".", "\xC3\xA9", true, false, true, {{0, 2}}},
        {".", "\xC3\xA9", false, false, true, {{0, 1}, {1, 2}}},
        {"\\w+", "na\xC3\xAFve", true, false, true, {{0, 2}, {4, 6}}},
        {"[\xC3\xA0-\xC3\xBF]",
         "\xC3\xA9"
         "e",
         true,
         false,
         true,
         {{0, 2}}},
        {"[\xC3\xA0-\xC3\xBF]",
         "\xE9"
         "e",
         false,
         false,
         true,
         {{0, 1}}},
        {"\xE2\x82\xAC", "\x80", false, false, true, {{0, 1}}}, // the euro sign is 0x80
        {"\\x80", "\xC2\x80", true, false, true, {{0, 2}}},
        // Characters from 0x80 share one class whose steps are never kept: here the same state
        // reads n tilde, then e acute.
        {"\xC3\xA9", "\xC3\xB1\xC3\xB1\xC3\xA9", true, false, true, {{4, 6}}},
        // Any case by simple folding, in both modes.
        {"\xC3\xA9", "\xC3\x89", true, true, true, {{0, 2}}},
        {"\xC3\xA9", "\xC9", false, true, true, {{0, 1}}},
        {"\xCF\x83", "\xCE\xA3\xCF\x82", true, true, true, {{0, 2}, {2, 4}}},
        {"[\xC5\xA0]", "\x9A", false, true, true, {{0, 1}}}, // S caron, small and capital
        {"k", "\xE2\x84\xAA", true, true, true, {{0, 3}}},   // the Kelvin sign folds to k
        {"[^k]",
         "\xE2\x84\xAA"
         "K",
         true,
         true,
         false,
         {}},
        {"\\W", "\xC3\x89", true, true, true, {{0, 2}}}, // \W does not fold
        // A byte that is not UTF-8 is one unit nothing takes, not even '.' or [^a].
        {".",
         "\xFF"
         "b",
         true,
         false,
         true,
         {{1, 2}}},
        {"[^a]+", "x\x80y", true, false, true, {{0, 1}, {2, 3}}},
        {"^.",
         "\xFF"
         "b",
         true,
         false,
         false,
         {}},
        {"b$", "b\xC3", true, false, false, {}},
    };
    expectCases(cases, std::size(cases));
}

// Where the engine and PCRE2 (10.42, the reference of the agreement test) part, with what this
// engine does. In the comments, what PCRE2 does instead.
TEST(RegexMatching, KnownDifferencesFromThePerlCompatibleReference)
{
    const MatchCase cases[] = {
        // Any case over bytes folds Windows-1252 letters; PCRE2's default tables fold ASCII.
        {"\xC3\xA9", "\xC9", false, true, true, {{0, 1}}},
        // In a UTF-8 row an invalid byte is a unit nothing takes and the row goes on; PCRE2
        // refuses such a subject, and its invalid-UTF mode misses matches after one
        // (.*σ in "éB\xFF€σé") and ^ before one.
        {".*\xCF\x83",
         "\xC3\xA9"
         "B\xFF\xE2\x82\xAC\xCF\x83\xC3\xA9",
         true,
         false,
         true,
         {{4, 9}}},
        {"^",
         "\x80"
         "a",
         true,
         false,
         true,
         {}},
        // A group repeated {0} is skipped; PCRE2 took the pattern for anchored and missed this.
        {"((?:( A1|^\\B|){0}))1", " 1", false, false, true, {{1, 2}}},
        // [[:alpha:]] is a class of '[', ':', 'a', 'l', 'p', 'h' and a ']'; PCRE2's POSIX class.
        {"[[:alpha:]]", "a]", false, false, true, {{0, 2}}},
    };
    expectCases(cases, std::size(cases));
    // Syntax PCRE2 takes and this engine refuses: one hex digit, other escapes, possessive
    // and quantified anchors.
    const char* refused[] = {"\\xA", "\\x{41}", "\\n", "\\e", "a*+", "^*", "\\b?"};
    for (const char* pattern : refused) {
        SCOPED_TRACE(pattern);
        compileRegex(pattern, static_cast<int32_t>(std::strlen(pattern)), false, false, program);
        EXPECT_NE(program.error.kind, RegexErrorKind::None);
    }
}

TEST(RegexMatching, SpansStopAtTheCapacityGiven)
{
    compilePattern("a", false, false);
    const std::string row = "aaaa";
    const RegexSpans found = regexMatchSpans(program, threads, bytesOf(row), 4, spans, 2);
    EXPECT_TRUE(found.matched);
    ASSERT_EQ(found.count, 2);
    EXPECT_EQ(spans[1].start, 1);
}

// Nested and alternated repetitions that take a backtracking engine exponential time: the
// simulation visits at most a fixed number of instructions per byte (a few per instruction of
// the program), whatever the length.
TEST(RegexMatching, HostilePatternsTakeAFixedBudgetOfStepsPerByte)
{
    const char* patterns[] = {"(a*)*b", "(a|a)*b",        "(a+)+b",
                              "(.*)*x", "(a?){20}a{20}b", "(?:a*)*(?:a*)*c"};
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        compilePattern(pattern, false, false);
        const auto stepsPerByte = static_cast<uint64_t>(4 * program.codeLength);
        for (const int32_t length : {1000, 4000}) {
            const std::string row(static_cast<size_t>(length), 'a');
            threads.steps = 0;
            bool matched = true;
            EXPECT_TRUE(spansOf(row, matched).empty());
            EXPECT_FALSE(matched);
            EXPECT_LE(threads.steps, stepsPerByte * static_cast<uint64_t>(length));
            EXPECT_FALSE(dfaVerdict(row));
        }
    }
}

// A pattern whose DFA has thousands of states (the 12th unit from the end must be an 'a')
// fills the cache, which is flushed and refilled without changing a verdict.
TEST(RegexMatching, DfaCacheFlushesWhenFullAndKeepsItsVerdicts)
{
    compilePattern("(a|b)*a(a|b){11}c", false, false);
    std::mt19937 random(5);
    std::string row(8000, 'a');
    for (char& byte : row)
        byte = random() % 2 == 0 ? 'a' : 'b';
    const uint32_t flushesBefore = cache.flushes;
    EXPECT_FALSE(dfaVerdict(row)); // no 'c'
    EXPECT_GT(cache.flushes, flushesBefore);
    row[row.size() - 13] = 'a';
    row.back() = 'c';
    EXPECT_TRUE(dfaVerdict(row));
    row[row.size() - 13] = 'b';
    EXPECT_FALSE(dfaVerdict(row));
}

// One cache serves whichever program asks: another record, or the same one compiled again,
// starts it afresh.
TEST(RegexMatching, DfaCacheFollowsTheProgramItServes)
{
    static RegexProgram other;
    compileRegex("b", 1, false, false, other);
    compilePattern("a", false, false);
    EXPECT_TRUE(dfaVerdict("a"));
    EXPECT_FALSE(regexRowMatches(other, cache, bytesOf("a"), 1));
    EXPECT_TRUE(dfaVerdict("a"));
    compilePattern("c", false, false);
    EXPECT_FALSE(dfaVerdict("a"));
}

struct ScanCase {
    const char* pattern;
    std::string block;
    int32_t rowBytes;
    bool found;
    size_t start;
    int32_t length;
};

TEST(RegexMatching, BlockScanFindsTheFirstMatchingRow)
{
    const ScanCase cases[] = {
        {"timeout after \\d+ ms", "ok\ntimeout after x ms\nlate: timeout after 12 ms\n", 64, true,
         22, 25},
        {"^b", "ab\r\nb", 64, true, 4, 1},  // CR LF is one line end
        {"^b", "a\rb", 64, true, 2, 1},     // a lone CR ends a line
        {"^$", "a\r\nb", 64, false, 0, 0},  // no empty line within CR LF
        {"a b", "xxa\nb", 64, false, 0, 0}, // never across a line end
        {"cd", "abcdef", 3, false, 0, 0},   // never across a row boundary
        {"^d", "abcdef", 3, true, 3, 3},    // each row is matched on its own
        {"[a-z]+ms [a-z]+ retry", "2 ms retry\nnoms again retry\n", 64, true, 11, 16},
        {"x*", "", 64, true, 0, 0}, // an empty block is one empty row
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        compilePattern(c.pattern, false, false);
        const RegexRowFound row =
            regexFirstMatchingRow(program, cache, bytesOf(c.block), c.block.size(), c.rowBytes);
        EXPECT_EQ(row.found, c.found);
        if (c.found) {
            EXPECT_EQ(row.start, c.start);
            EXPECT_EQ(row.length, c.length);
        }
    }
}

} // namespace
