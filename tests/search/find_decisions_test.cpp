// The pure decisions of a find: which byte it looks for first, what reads as the text, the
// status texts and where the columns go on landing.
#include <string>

#include <gtest/gtest.h>

#include "search/find_landing.h"
#include "search/find_progress.h"
#include "search/find_scan.h"
#include "support/fixture.h"

namespace
{

class FindDecisionsTest : public ViewerTest
{
};

} // namespace

TEST_F(FindDecisionsTest, TheAnchorIsTheRarestNonBlankByteOfTheSample)
{
    struct Case {
        const char* name;
        std::string text;
        std::string sample;
        int32_t expected;
    } const cases[] = {
        {"the rarest byte", "segfault", "eeee ssss aaaa uuuu llll tttt ffff g", 2},
        {"a byte absent from the sample", "timeout", "tttt iiii mmmm oooo uuuu", 3},
        {"blanks are never looked for", " a ", "aaaaaaaa", 1},
        {"a text of blanks has none", "   ", "abc", -1},
        {"no sample: the first byte", "abc", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rarestAnchor(c.text.data(), static_cast<int32_t>(c.text.size()), c.sample.data(),
                               c.sample.size()),
                  c.expected);
    }
}

TEST_F(FindDecisionsTest, TheAnchorsPartnerIsTheLastOtherByteThatIsNotABlank)
{
    EXPECT_EQ(anchorPartner("error", 5, 0), 4);
    EXPECT_EQ(anchorPartner("error", 5, 4), 3);
    EXPECT_EQ(anchorPartner("ab  ", 4, 0), 1);
    EXPECT_EQ(anchorPartner("a  ", 3, 0), -1) << "only blanks beside the anchor";
    EXPECT_EQ(anchorPartner("x", 1, 0), -1);
    EXPECT_EQ(anchorPartner("   ", 3, -1), -1) << "no anchor";
}

TEST_F(FindDecisionsTest, AnAnchorIsFrequentWhenItComesMoreOftenThanOnceIn256Bytes)
{
    const std::string sparse = std::string(255, '.') + "e" + std::string(256, '.') + "e";
    const std::string dense = sparse + "e";
    const std::string none(4096, '.');
    EXPECT_FALSE(frequentAnchor("err", 0, sparse.data(), sparse.size()));
    EXPECT_TRUE(frequentAnchor("err", 0, dense.data(), dense.size()));
    EXPECT_FALSE(frequentAnchor("err", 0, none.data(), none.size()));
    EXPECT_FALSE(frequentAnchor("   ", -1, dense.data(), dense.size())) << "no anchor";
    EXPECT_FALSE(frequentAnchor("err", 0, "", 0)) << "no sample";
}

// Both ways of reaching candidates (memchr on the anchor, or the anchor and a second byte
// sixteen places at a time) find the same hits, on blocks of few letters where candidates
// crowd, with the text at every distance from the block's end.
TEST_F(FindDecisionsTest, BothCandidateSearchesFindTheSameHits)
{
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    const char alphabet[] = "ab \n\t\r";
    for (int round = 0; round < 400; ++round) {
        std::string bytes(static_cast<size_t>(20 + next() % 300), ' ');
        for (char& b : bytes)
            b = alphabet[next() % (sizeof alphabet - 1)];
        std::string text(static_cast<size_t>(1 + next() % 5), ' ');
        for (char& b : text)
            b = "ab "[next() % 3];
        const auto length = static_cast<int32_t>(text.size());
        const int32_t anchor = rarestAnchor(text.data(), length, bytes.data(), bytes.size());
        const int32_t partner = anchorPartner(text.data(), length, anchor);
        const FindBlock block{bytes.data(), 0, bytes.size()};
        const RowRule rule{static_cast<int32_t>(4 + next() % 40), bytes.size()};
        for (const bool rowsFirst : {false, true}) {
            ForwardCursor byMemchr{};
            ForwardCursor byPairs{};
            byMemchr.firstRow = byPairs.firstRow = rowsFirst ? 0 : ~FileOffset{0};
            for (;;) {
                SCOPED_TRACE(round);
                const ScanResult a =
                    scanForward(FindText{text.data(), length, anchor, -1}, block, rule, byMemchr);
                const ScanResult b = scanForward(FindText{text.data(), length, anchor, partner},
                                                 block, rule, byPairs);
                ASSERT_EQ(a.outcome, b.outcome);
                ASSERT_EQ(a.hit, b.hit);
                ASSERT_EQ(a.rowStart, b.rowStart);
                ASSERT_EQ(byMemchr.next, byPairs.next);
                if (a.outcome != ScanOutcome::Found)
                    break;
                byMemchr.firstRow = byPairs.firstRow = a.rowStart;
            }
        }
    }
}

TEST_F(FindDecisionsTest, BytesReadAsTheTextTheWayARowStoresThem)
{
    struct Case {
        const char* name;
        std::string text;
        std::string bytes;
        bool expected;
    } const cases[] = {
        {"equal bytes", "a b", "a b", true},
        {"a tab where the text has a blank", "a b", "a\tb", true},
        {"a NUL where the text has a blank", "a b", std::string("a\0b", 3), true},
        {"a CR is a row's end, not a blank", "a b", "a\rb", false},
        {"a LF is a line's end, not a blank", "a b", "a\nb", false},
        {"a blank where the text has a letter", "a.b", "a b", false},
        {"bytes above 0x7F compare unchanged", "\xE9t\xE9", "\xE9t\xE9", true},
        {"case matters", "Err", "err", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FindText text{c.text.data(), static_cast<int32_t>(c.text.size()), 0};
        EXPECT_EQ(matchesAt(c.bytes.data(), text), c.expected);
    }
}

TEST_F(FindDecisionsTest, OnlyTextsOfStoredBytesCanBeFound)
{
    EXPECT_TRUE(findableText("err 42", 6));
    EXPECT_TRUE(findableText("   ", 3));
    EXPECT_FALSE(findableText("", 0));
    EXPECT_FALSE(findableText("a\tb", 3));
    EXPECT_FALSE(findableText("a\x1f", 2)) << "the last control byte";
}

TEST_F(FindDecisionsTest, RowsArePiecesCountedFromTheLineOrigin)
{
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
        findProgressText(text, sizeof text, c.percent, c.speed, c.showSpeed);
        EXPECT_STREQ(text, c.expected);
    }
    char narrow[8];
    findProgressText(narrow, sizeof narrow, 42, 0, false);
    EXPECT_STREQ(narrow, "finding") << "cut to the buffer";
}

TEST_F(FindDecisionsTest, PercentOfTheRangeCovered)
{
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
    EXPECT_EQ(findSpeed(4000000000, 1000000000, 1000000000), 4000000000u);
    EXPECT_EQ(findSpeed(1000, 500, 1000), 2000u);
    EXPECT_EQ(findSpeed(1000, 0, 1000), 0u) << "no time passed yet";
}

TEST_F(FindDecisionsTest, LandingScrollsOnlyWhenTheHitDoesNotShowWhole)
{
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
