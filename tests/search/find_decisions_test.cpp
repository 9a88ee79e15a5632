// The pure decisions of a find: which byte it looks for first, what reads as the text, the
// status texts and where the columns go on landing.
#include <string>

#include <gtest/gtest.h>

#include "search/find_landing.h"
#include "search/find_progress.h"
#include "search/find_scan.h"
#include "search/matcher.h"
#include "support/fixture.h"

namespace
{

class FindDecisionsTest : public ViewerTest
{
};

// A matcher compiled for a file that is not UTF-8; kept until the next call.
const Matcher& compiledText(const std::string& text, MatchMode mode)
{
    // One static object serves every call, so the reference handed back changes its meaning at the
    // next call. A caller that needs two matchers side by side has to copy the first.
    static Matcher matcher;
    compileMatcher(matcher, text.c_str(), mode, MatchSyntax::Literal, false);
    return matcher;
}

// The offset of the literal byte at `index`, -1 for none.
int32_t literalOffset(const Matcher& matcher, int32_t index)
{
    // The index counts entries of literal.bytes, while the tables below speak of offsets in the
    // text. Passing -1 through lets a missing anchor or partner be compared like any other result.
    return index < 0 ? -1 : matcher.literal.bytes[index].offset;
}

} // namespace

TEST_F(FindDecisionsTest, TheAnchorIsTheRarestNonBlankByteOfTheSample)
{
    // In "segfault" the g at offset 2 comes once in the sample and the other letters four times.
    // In "timeout" the e at offset 3 does not come at all, and a count of zero wins. For "ab" over
    // "aaa BBBB", any case counts 3 against 4 and takes a; exact counts no small b and takes b.
    struct Case {
        const char* name;
        std::string text;
        MatchMode mode;
        std::string sample;
        int32_t expected; // the anchor's offset in the text
    } const cases[] = {
        {"the rarest byte", "segfault", MatchMode::Exact, "eeee ssss aaaa uuuu llll tttt ffff g",
         2},
        {"a byte absent from the sample", "timeout", MatchMode::Exact, "tttt iiii mmmm oooo uuuu",
         3},
        {"blanks are never looked for", " a ", MatchMode::Exact, "aaaaaaaa", 1},
        {"a text of blanks has none", "   ", MatchMode::Exact, "abc", -1},
        {"no sample: the first byte", "abc", MatchMode::Exact, "", 0},
        {"any case counts both cases", "ab", MatchMode::AnyCase, "aaa BBBB", 0},
        {"exact counts one case", "ab", MatchMode::Exact, "aaa BBBB", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matcher& m = compiledText(c.text, c.mode);
        EXPECT_EQ(literalOffset(m, rarestAnchor(m, c.sample.data(), c.sample.size())), c.expected);
    }
}

TEST_F(FindDecisionsTest, TheAnchorsPartnerIsTheLastOtherByteThatIsNotABlank)
{
    // From anchor 0 of "error" the partner is the r at 4; with the anchor itself at 4, it is the o
    // at 3. In "ab  " the search passes over both blanks back to the b, and in "a  " nothing but
    // the anchor is left, so there is none.
    struct Case {
        const char* text;
        int32_t anchorOffset;
        int32_t expected;
    } const cases[] = {{"error", 0, 4}, {"error", 4, 3}, {"ab  ", 0, 1},
                       {"a  ", 0, -1},  {"x", 0, -1},    {"   ", -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Matcher& m = compiledText(c.text, MatchMode::Exact);
        // anchorPartner takes an index into literal.bytes, so the wanted offset is looked up
        // first. For the text of blanks no entry has offset -1, and the anchor stays none.
        int32_t anchor = -1;
        for (int32_t k = 0; k < m.literal.count; ++k)
            if (m.literal.bytes[k].offset == c.anchorOffset)
                anchor = k;
        EXPECT_EQ(literalOffset(m, anchorPartner(m, anchor)), c.expected);
    }
}

TEST_F(FindDecisionsTest, AnAnchorIsFrequentWhenItComesMoreOftenThanOnceIn256Bytes)
{
    // Two hits in 513 bytes are just within the limit, as 2 * 256 = 512. One more e makes three in
    // 514 bytes, and 768 is over it.
    const std::string sparse = std::string(255, '.') + "e" + std::string(256, '.') + "e";
    const std::string dense = sparse + "e";
    const std::string none(4096, '.');
    // Copied out of the static matcher, so that err stays the exact one when the last check
    // compiles for any case.
    const Matcher err = compiledText("err", MatchMode::Exact);
    EXPECT_FALSE(frequentAnchor(err, 0, sparse.data(), sparse.size()));
    EXPECT_TRUE(frequentAnchor(err, 0, dense.data(), dense.size()));
    EXPECT_FALSE(frequentAnchor(err, 0, none.data(), none.size()));
    EXPECT_FALSE(frequentAnchor(err, -1, dense.data(), dense.size())) << "no anchor";
    EXPECT_FALSE(frequentAnchor(err, 0, "", 0)) << "no sample";
    // Two small e in 514 bytes would stay within the limit (512); the capital as the third tips it
    // over.
    const std::string upper = std::string(255, '.') + "E" + std::string(256, '.') + "ee";
    EXPECT_TRUE(
        frequentAnchor(compiledText("err", MatchMode::AnyCase), 0, upper.data(), upper.size()))
        << "any case counts the capital";
}

// Every way of reaching candidates (asking the matcher everywhere, memchr on the anchor, the
// anchor and a second byte sixteen places at a time, with one value or both cases) finds the
// same hits, on blocks of few letters where candidates crowd, with the text at every distance
// from the block's end.
TEST_F(FindDecisionsTest, EveryCandidateSearchFindsTheSameHits)
{
    // A fixed seed gives the same blocks and texts on every run, so a failing round can be
    // repeated. The high bits are used because the low bits of such a generator repeat after a
    // short period.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    // 0x9F and 0xFF are Y diaeresis and its small letter: two bits apart, so no mask.
    const char alphabet[] = "abAB \n\t\r\x9F\xFF";
    const char* const characters[] = {"a", "b", "B", " ", "\xC3\xBF"};
    for (int round = 0; round < 400; ++round) {
        std::string bytes(static_cast<size_t>(20 + next() % 300), ' ');
        // The size less one keeps the string's closing NUL out of the draw.
        for (char& b : bytes)
            b = alphabet[next() % (sizeof alphabet - 1)];
        std::string text;
        for (uint32_t k = 0, length = 1 + next() % 5; k < length; ++k)
            text += characters[next() % 5];
        const MatchMode mode = round % 2 == 0 ? MatchMode::Exact : MatchMode::AnyCase;
        const Matcher& m = compiledText(text, mode);
        // A text of blanks has no anchor and so no partner; all three ways are then the same
        // search and agree trivially.
        const int32_t anchor = rarestAnchor(m, bytes.data(), bytes.size());
        const int32_t partner = anchorPartner(m, anchor);
        // The first way, with neither anchor nor partner, is the yardstick for the other two.
        const FindText ways[] = {{&m, -1, -1}, {&m, anchor, -1}, {&m, anchor, partner}};
        const FindBlock block{bytes.data(), 0, bytes.size()};
        // Rows are 4 to 43 bytes long and texts 1 to 5 characters, so some texts fit in no row.
        const RowRule rule{static_cast<int32_t>(4 + next() % 40), bytes.size()};
        for (const bool rowsFirst : {false, true}) {
            ForwardCursor cursors[3] = {};
            // The largest offset is one at which no row of so short a block starts.
            for (ForwardCursor& cursor : cursors)
                cursor.firstRow = rowsFirst ? 0 : ~FileOffset{0};
            // Each pass takes one result from every way. The asserts stop at the first difference,
            // as cursors that have parted would make later comparisons meaningless.
            for (;;) {
                SCOPED_TRACE(round);
                const ScanResult a = scanForward(ways[0], block, rule, cursors[0]);
                for (int way = 1; way < 3; ++way) {
                    const ScanResult b = scanForward(ways[way], block, rule, cursors[way]);
                    ASSERT_EQ(a.outcome, b.outcome) << way;
                    ASSERT_EQ(a.hit, b.hit) << way;
                    ASSERT_EQ(a.rowStart, b.rowStart) << way;
                    ASSERT_EQ(cursors[0].next, cursors[way].next) << way;
                }
                if (a.outcome != ScanOutcome::Found)
                    break;
                // One row start serves all cursors, since the asserts have just shown it to be
                // equal for the three.
                for (ForwardCursor& cursor : cursors)
                    cursor.firstRow = a.rowStart;
            }
        }
    }
}

TEST_F(FindDecisionsTest, RowsArePiecesCountedFromTheLineOrigin)
{
    // With origin 100 and rows of 31 bytes, offset 130 is the last byte of the first row and 131
    // starts the second. The last case puts the origin past 32 bits, where a narrowed offset would
    // give a wrong row.
    struct Case {
        FileOffset origin;
        FileOffset offset;
        int32_t rowBytes;
        FileOffset expected;
    } const cases[] = {
        {0, 0, 4095, 0},       {0, 4094, 4095, 0},
        {0, 4095, 4095, 4095}, {100, 130, 31, 100},
        {100, 131, 31, 131},   {1ull << 33, (1ull << 33) + 62, 31, (1ull << 33) + 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(rowStartOf(c.origin, c.offset, c.rowBytes), c.expected);
    }
}

TEST_F(FindDecisionsTest, ProgressSaysHowFarAndOnLargeFilesHowFast)
{
    // Speeds are cut, not rounded: 4.85 GB/s reads 4.8 and 12.7 reads 12. The decimal goes from 10
    // GB/s on, and below 1000000000 bytes a second the unit is MB.
    struct Case {
        int32_t percent;
        uint64_t speed;
        bool showSpeed;
        const char* expected;
    } const cases[] = {
        {0, 0, false, "finding 0%"},
        {42, 4800000000, false, "finding 42%"},
        {42, 4850000000, true, "finding 42% 4.8 GB/s"},
        {99, 12700000000, true, "finding 99% 12 GB/s"},
        {5, 10000000000, true, "finding 5% 10 GB/s"},
        {7, 950000000, true, "finding 7% 950 MB/s"},
        {7, 1000000000, true, "finding 7% 1.0 GB/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        char text[64];
        findProgressText(text, sizeof text, "finding", c.percent, c.speed, c.showSpeed);
        EXPECT_STREQ(text, c.expected);
    }
    // Seven letters and the closing NUL fill the eight bytes exactly.
    char narrow[8];
    findProgressText(narrow, sizeof narrow, "finding", 42, 0, false);
    EXPECT_STREQ(narrow, "finding") << "cut to the buffer";
}

TEST_F(FindDecisionsTest, PercentOfTheRangeCovered)
{
    // An empty range gives 0 rather than a division by zero. One byte short of 8 GiB is still 99,
    // so 100 means fully covered. In the last case, covered * 100 would overflow 64 bits.
    struct Case {
        FileOffset covered;
        FileOffset total;
        int32_t expected;
    } const cases[] = {
        {0, 0, 0},
        {0, 1000, 0},
        {420, 1000, 42},
        {999, 1000, 99},
        {9, 10, 90},
        {1000, 1000, 100},
        {(8ull << 30) - 1, 8ull << 30, 99},
        {1ull << 62, 1ull << 63, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.covered);
        EXPECT_EQ(findPercent(c.covered, c.total), c.expected);
    }
}

TEST_F(FindDecisionsTest, SpeedOverTheTicksSinceTheStart)
{
    // The arguments are bytes, ticks passed and ticks per second: 1000 bytes in 500 ticks of 1000
    // a second took half a second, hence 2000.
    EXPECT_EQ(findSpeed(4000000000, 1000000000, 1000000000), 4000000000u);
    EXPECT_EQ(findSpeed(1000, 500, 1000), 2000u);
    EXPECT_EQ(findSpeed(1000, 0, 1000), 0u) << "no time passed yet";
}

TEST_F(FindDecisionsTest, LandingScrollsOnlyWhenTheHitDoesNotShowWhole)
{
    // A third of 89 columns is 29. A hit at 85 of length 5 ends at 90, one too far, so the view
    // moves to 85 - 29 = 56. At column 10 the same step would go below zero and stops at 0. At 290
    // it would give 261, but the widest row allows 296 - 89 = 207.
    struct Case {
        const char* name;
        int32_t columnOffset;
        int32_t hitColumn;
        int32_t length;
        int32_t columnCount;
        uint64_t widestRow;
        int32_t expected;
    } const cases[] = {
        {"shows already", 0, 10, 5, 89, 89, 0},
        {"shows already, scrolled", 50, 100, 5, 89, 300, 50},
        {"left of the view, near the row's start", 100, 10, 5, 89, 300, 0},
        {"ends on the last visible column", 0, 84, 5, 89, 300, 0},
        {"ends on the last visible column, scrolled", 50, 134, 5, 89, 300, 50},
        {"one column past the view", 0, 85, 5, 89, 300, 56},
        {"far right: a third into the view", 0, 200, 6, 89, 300, 171},
        {"left of the view, far in", 250, 200, 6, 89, 300, 171},
        {"near the widest row's end: as far as it allows", 0, 290, 6, 89, 296, 207},
        {"a text wider than the view: its start", 0, 100, 15, 10, 400, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            columnOffsetShowing(c.columnOffset, c.hitColumn, c.length, c.columnCount, c.widestRow),
            c.expected);
    }
}
