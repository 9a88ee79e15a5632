// The per-row match test and the two flags it leaves.
#include <string>

#include "search/matching.h"
#include "search/page_rows.h"
#include "support/fixture.h"

using namespace rows_test;

namespace
{

// Puts rows straight into the row store, asks rowMatchesSearch about one of them and compares its
// answer with two flags in viewer().search. The recorded row length, not the buffer's contents,
// decides which bytes count. rowMatches follows the latest row asked about, while pageHasMatch
// survives a later miss, so the table resets the viewer state before each case.
class MatchingTest : public ViewerTest
{
};

struct MatchCase {
    const char* name;
    std::string search;
    std::string buffer;
    // The helper adds 2, so -2 records a rowLength of 0, whereas a loaded but empty row records 2.
    int32_t stored; // -2: never loaded
    bool expected;
};

TEST_F(MatchingTest, RowMatchesWhenItsStoredBytesHoldTheSearchText)
{
    // In the stale case "bcd" would need the fourth byte of "abcd", but only three are stored.
    const MatchCase cases[] = {
        {"empty search text", "", "abc", 3, false},
        {"row equal to the search text", "abc", "abc", 3, true},
        {"row one byte shorter", "abc", "ab", 2, false},
        {"occurrence ends on the last stored byte", "abc", "xxabc", 5, true},
        {"occurrence at the start", "abc", "abcxx", 5, true},
        {"capitals do not match small letters", "ERR", "an err here", 11, false},
        {"stale bytes past the stored length", "bcd", "abcd", 3, false},
        {"never loaded row", "a", "a", -2, false},
        {"empty row", "a", "", 0, false},
        {"far right in a long row", "needle", std::string(8000, '.') + "needle", 8006, true},
        {"fifteen characters", "0123456789abcde", "x0123456789abcdex", 17, true},
        {"partial occurrences only", "abab", "abaxbaba", 8, false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        setSearch(c.search);
        setRowStale(7, c.buffer, c.stored);
        EXPECT_EQ(rowMatchesSearch(7), c.expected);
        EXPECT_EQ(viewer().search.rowMatches, c.expected);
        EXPECT_EQ(viewer().search.pageHasMatch, c.expected);
    }
}

TEST_F(MatchingTest, ScrolledOutOccurrenceStillMatches)
{
    // The hit starts at column 300 while the view begins at column 0; matching ignores the scroll
    // position.
    setSearch("tail");
    setRow(0, std::string(300, ' ') + "tail");
    viewer().layout.columnOffset = 0;
    EXPECT_TRUE(rowMatchesSearch(0));
}

TEST_F(MatchingTest, RowMatchesTellsTheLastRowAndPageHasMatchStays)
{
    setSearch("x");
    setRow(0, "axb");
    setRow(1, "abc");
    EXPECT_TRUE(rowMatchesSearch(0));
    EXPECT_FALSE(rowMatchesSearch(1));
    EXPECT_FALSE(viewer().search.rowMatches);
    EXPECT_TRUE(viewer().search.pageHasMatch);
}

} // namespace
