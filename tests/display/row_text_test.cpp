// The decisions of row drawing: visible text, row colours and the match overlay.
#include <string>

#include "display/row_text.h"
#include "search/matching.h"
#include "search/page_rows.h"
#include "support/fixture.h"

using namespace std::string_literals;
using namespace rows_test;

namespace
{

// Checks how one row is turned into drawable output: visibleText cuts the cells, rowColors picks
// the colours and matchOverlay marks the search hits. The tests write rows, layout and search
// flags straight into the shared viewer() state and then call these functions with a row number.
// The table tests reset that state before each case, because their cases run inside a single
// fixture. matchOverlay takes the text that visibleText produced, so the two are called in that
// order for the same row.
class RowTextTest : public ViewerTest
{
};

struct VisibleCase {
    const char* name;
    std::string buffer; // bytes in the row's buffer
    int32_t stored;     // bytes the row records (-2: never loaded)
    int32_t columnCount;
    int32_t columnOffset;
    std::string expected;
};

TEST_F(RowTextTest, VisibleTextCutsTheColumnsOfTheRow)
{
    // Cell i shows byte columnOffset + i if that is below the stored length, otherwise a blank.
    // With "abcdefgh" and 4 columns, offset 3 gives bytes 3 to 6, "defg", while offset 6 has only
    // "gh" left and gets two blanks. The control byte literal is split before "c" because a hex
    // escape would swallow it as another digit.
    const VisibleCase cases[] = {
        {"short row padded with blanks", "abc", 3, 6, 0, "abc   "},
        {"blanks past the stored length, stale bytes hidden", "abcdef", 3, 6, 0, "abc   "},
        {"never loaded row", "abc", -2, 4, 0, "    "},
        {"control bytes blank", "a\tb\x01\x1f"s + "c", 6, 6, 0, "a b  c"},
        {"bytes 0x7F to 0xFF kept", "\x7f\x80\xa0\xff", 4, 5, 0, "\x7f\x80\xa0\xff "},
        {"offset inside the row", "abcdefgh", 8, 4, 3, "defg"},
        {"offset near the end", "abcdefgh", 8, 4, 6, "gh  "},
        {"stored length equal to the offset", "abc", 3, 4, 3, "    "},
        {"offset past the row", "abc", 3, 4, 50, "    "},
    };
    for (const VisibleCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        setRowStale(4, c.buffer, c.stored);
        viewer().layout.columnCount = c.columnCount;
        viewer().layout.columnOffset = c.columnOffset;
        char text[VisibleCapacity];
        // The filler exposes a cell or terminator that was not written: a Z would end up in the
        // compared string.
        std::memset(text, 'Z', sizeof text);
        visibleText(4, text);
        EXPECT_EQ(std::string(text), c.expected);
    }
}

TEST_F(RowTextTest, VisibleTextFillsTheWidestRowOf512Columns)
{
    // Offset 10 leaves 590 of the 600 bytes, more than the 512 columns, so no padding blank may
    // appear and the terminator must still fit behind the last column.
    setRow(0, std::string(600, 'x'));
    viewer().layout.columnCount = MaxColumns;
    viewer().layout.columnOffset = 10;
    char text[VisibleCapacity];
    std::memset(text, 'Z', sizeof text);
    visibleText(0, text);
    EXPECT_EQ(std::string(text), std::string(512, 'x'));
}

// Colours are COLORREF values, laid out as 0x00BBGGRR, so 0x0000FF is pure red and not blue.
struct ColorCase {
    const char* name;
    int32_t cursorRow;
    bool rowMatches;
    bool pageHasMatch;
    bool exportFlash;
    COLORREF text;
    COLORREF background;
    bool hasOverlay;
    COLORREF overlay;
};

// The cursor role wins over the match role for the text and overlay colours. The flash replaces
// only the background, and it reaches cursor and matching rows in any case. A plain row flashes
// only when the page has no match and no row holds the cursor, so a cursor on row 5 is enough to
// keep row 3 black.
TEST_F(RowTextTest, RowColorsFollowTheRoleOfTheRow)
{
    // Row 3 is drawn in every case.
    const ColorCase cases[] = {
        {"matching cursor row", 3, true, true, false, 0x191919, 0xFF64AA, true, 0xFFFFFF},
        {"matching cursor row, flash", 3, true, true, true, 0x191919, 0x009B00, true, 0xFFFFFF},
        {"plain cursor row", 3, false, false, false, 0x191919, 0xFFAAAA, false, 0},
        {"plain cursor row, flash", 3, false, true, true, 0x191919, 0x009B00, false, 0},
        {"matching row", -1, true, true, false, 0x000000, 0x19AAF2, true, 0x0000FF},
        {"matching row, flash", -1, true, true, true, 0x000000, 0x009B00, true, 0x0000FF},
        {"matching row, cursor elsewhere", 5, true, true, false, 0x000000, 0x19AAF2, true,
         0x0000FF},
        {"plain row", -1, false, false, false, 0xFFFFFF, 0x000000, false, 0},
        {"plain row, match elsewhere", -1, false, true, false, 0xFFFFFF, 0x000000, false, 0},
        {"plain row, flash of the whole page", -1, false, false, true, 0xFFFFFF, 0x009B00, false,
         0},
        {"plain row, flash with a match elsewhere", -1, false, true, true, 0xFFFFFF, 0x000000,
         false, 0},
        {"plain row, flash with a cursor elsewhere", 5, false, false, true, 0xFFFFFF, 0x000000,
         false, 0},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        viewer().layout.cursorRow = c.cursorRow;
        viewer().search.rowMatches = c.rowMatches;
        viewer().search.pageHasMatch = c.pageHasMatch;
        viewer().search.exportFlash = c.exportFlash;
        // A length of 0 would put the row after the end of the file and suppress the flash that
        // several cases expect.
        viewer().page.rowLength[3] = 2; // an empty line
        RowColors colors = rowColors(3);
        EXPECT_EQ(colors.text, c.text);
        EXPECT_EQ(colors.background, c.background);
        EXPECT_EQ(colors.hasOverlay, c.hasOverlay);
        // Without an overlay the colour has no agreed value, so the 0 in those cases is only a
        // filler.
        if (c.hasOverlay) {
            EXPECT_EQ(colors.overlay, c.overlay);
        }
    }
}

// Rows after the end of the file are never exported, so the flash leaves them as they are.
TEST_F(RowTextTest, ARowAfterTheEndOfTheFileNeverFlashes)
{
    viewer().search.exportFlash = true;
    viewer().page.rowLength[3] = 0;
    EXPECT_EQ(rowColors(3).background, 0x000000u);
    // The cursor background still applies to a row of length 0; only the flash is withheld.
    viewer().layout.cursorRow = 3;
    EXPECT_EQ(rowColors(3).background, 0xFFAAAAu);
}

struct OverlayCase {
    const char* name;
    std::string search;
    std::string buffer;
    int32_t stored;
    int32_t columnCount;
    int32_t columnOffset;
    std::string expected;
};

TEST_F(RowTextTest, MatchOverlayMarksVisibleOccurrences)
{
    // An occurrence is marked if it starts inside the view. In "xabab" at offset 2 the view is
    // "bab": the leading b belongs to an occurrence starting at byte 1 and stays blank, while the
    // one at byte 3 fills cells 1 and 2. An occurrence may run out of the view on the right, as in
    // "xxxxab" with 5 columns, but not past the stored bytes.
    const OverlayCase cases[] = {
        {"ab in xabab", "ab", "xabab", 5, 6, 0, " abab "},
        {"tail of an occurrence left of the view stays unmarked", "ab", "xabab", 5, 6, 2, " ab   "},
        {"overlapping occurrences merge", "aa", "aaa", 3, 4, 0, "aaa "},
        {"occurrence starting in the last column", "ab", "xxxxab", 6, 5, 0, "    a"},
        {"occurrence right of the view", "ab", "xxxxxxab", 8, 5, 0, "     "},
        {"occurrence running past the stored bytes", "ab", "xab", 2, 4, 0, "    "},
        {"letter case differs", "AB", "xabAb", 5, 5, 0, "     "},
        {"empty search text", "", "abc", 3, 3, 0, "   "},
        {"whole visible row", "cde", "abcdefg", 7, 3, 2, "cde"},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        setSearch(c.search);
        setRowStale(2, c.buffer, c.stored);
        viewer().layout.columnCount = c.columnCount;
        viewer().layout.columnOffset = c.columnOffset;
        char text[VisibleCapacity];
        visibleText(2, text);
        char overlay[VisibleCapacity];
        std::memset(overlay, 'Z', sizeof overlay);
        matchOverlay(2, text, overlay);
        EXPECT_EQ(std::string(overlay), c.expected);
    }
}

TEST_F(RowTextTest, RowMatchingOnlyRightOfTheViewHasNoMarkedCells)
{
    setSearch("ab");
    setRow(0, "xxxxxxab");
    viewer().layout.columnCount = 5;
    EXPECT_TRUE(rowMatchesSearch(0));
    // A match counts for the whole row, so the background changes although "ab" sits at bytes 6
    // and 7, outside the 5 columns. The test does not set search.rowMatches itself, so rowColors
    // has to come after the calls above.
    EXPECT_EQ(rowColors(0).background, 0x19AAF2u);
    char text[VisibleCapacity];
    char overlay[VisibleCapacity];
    visibleText(0, text);
    matchOverlay(0, text, overlay);
    EXPECT_EQ(std::string(overlay), "     ");
}

} // namespace
