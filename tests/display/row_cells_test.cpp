// The cells of UTF-8 rows and of byte rows holding a tab: which characters stand in the
// visible columns and how each is drawn, and the cells the search marks cover.
#include <string>

#include "display/row_cells.h"
#include "search/page_rows.h"
#include "support/fixture.h"

using namespace rows_test;

namespace
{

// Puts a row and a view (columnCount, columnOffset) into the shared viewer state, then checks the
// cells visibleCells makes of them and the flags matchedCells sets for a search. The describe
// helper flattens the cells into a text and a string of shape letters, so a whole row compares
// with one table entry. This fixture turns UTF-8 on, while ByteRowCellsTest leaves it off and has
// its bytes read one by one. A separate test checks sharesRowAdvance at the edges of its ranges.
class RowCellsTest : public ViewerTest
{
  protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does can undo the UTF-8 flag set after it.
        ViewerTest::SetUp();
        viewer().document.utf8 = true;
    }
};

// The cells as text, one code point per cell ('.' for the second cell of a wide character,
// marks after their character), and their shapes: r run, a alone, w wide start, e wide end.
struct Described {
    std::u32string text;
    std::string shapes;
};

Described describe(const VisibleCells& cells)
{
    Described d;
    for (int32_t i = 0; i < cells.count; ++i) {
        // The letters are indexed by the numeric value of CellShape, so their order must stay that
        // of the enum; a new shape needs its letter here, or the index runs past the four.
        static const char shapeLetters[] = "rawe";
        d.shapes += shapeLetters[static_cast<int>(cells.shape[i])];
        if (cells.shape[i] == CellShape::WideEnd) {
            d.text += U'.';
            continue;
        }
        // Each unit is widened on its own, which gives a code point only for characters that fit
        // one unit, as those in these tables do.
        for (int32_t k = 0; k < cells.unitCount[i]; ++k)
            d.text += static_cast<char32_t>(cells.units[i][k]);
    }
    return d;
}

struct CellsCase {
    const char* name;
    std::string row;
    int32_t columnCount;
    // Counted in display columns, not characters or bytes: after one wide character the offset is
    // 2, and an offset of 1 cuts that character in half.
    int32_t columnOffset;
    std::u32string text;
    std::string shapes;
};

TEST_F(RowCellsTest, CellsHoldTheCharactersOfTheVisibleColumns)
{
    // Tab stops lie 8 columns apart, counted from the row's start and not from the view's edge. In
    // "ab\tc" the tab fills columns 2 to 7 and c stands in column 8, so a view of 4 columns from
    // column 5 shows three blanks and c. Half of a wide character is never drawn: with offset 1
    // the first cell is a blank, and the next character takes cells 1 and 2.
    const CellsCase cases[] = {
        {"ASCII padded with blanks", "abc", 5, 0, U"abc  ", "rrrrr"},
        {"two-byte letter in the run", "Z\xC3\xBCrich", 6, 0, U"Z\u00FCrich", "rrrrrr"},
        {"Cyrillic in the run", "\xD0\x9B\xD0\xBE\xD0\xB3", 3, 0, U"\u041B\u043E\u0433", "rrr"},
        {"Greek in the run, Latin Extended-B alone", "\xCE\xB1\xC7\x8D\xC5\x81", 3, 0,
         U"\u03B1\u01CD\u0141", "rar"},
        {"arrow alone",
         "a\xE2\x86\x92"
         "b",
         3, 0, U"a\u2192b", "rar"},
        {"wide characters over two cells", "\xE6\x97\xA5\xE5\xBF\x97!", 5, 0, U"\u65E5.\u5FD7.!",
         "wewer"},
        {"scrolled past a wide character", "\xE6\x97\xA5\xE5\xBF\x97!", 3, 2, U"\u5FD7.!", "wer"},
        {"a wide character cut by the left edge", "\xE6\x97\xA5\xE5\xBF\x97!", 4, 1, U" \u5FD7.!",
         "rwer"},
        {"a wide character cut by the right edge", "a\xE6\x97\xA5", 2, 0, U"a ", "rr"},
        {"offset counts characters, not bytes",
         "\xC3\xBC\xC3\xBC"
         "abc",
         3, 2, U"abc", "rrr"},
        {"a mark joins its letter", "e\xCC\x81x", 2, 0, U"e\u0301x", "ar"},
        {"a mark of a letter left of the view is dropped", "e\xCC\x81x", 2, 1, U"x ", "rr"},
        {"a mark at the start keeps a cell", "\xCC\x81x", 2, 0, U"\u0301x", "ar"},
        {"byte-order mark not shown", "\xEF\xBB\xBFid", 3, 0, U"id ", "rrr"},
        {"invalid bytes as Windows-1252",
         "a\x80\xE2\x86"
         "b",
         5, 0, U"a\u20AC\u00E2\u2020b", "rrrrr"},
        {"control characters stand alone",
         "a\x81\xC2\x85\xC2\xAD"
         "b",
         5, 0, U"a\u0081\u0085\u00ADb", "raaar"},
        {"a sequence cut by the row's end", "ab\xE6\x97", 4, 0, U"ab\u00E6\u2014", "rrrr"},
        {"offset past the row", "abc", 3, 9, U"   ", "rrr"},
        {"a tab reaches the next stop", "ab\tc", 10, 0, U"ab      c ", "rrrrrrrrrr"},
        {"tabs after a wide character", "\xE6\x97\xA5\tx\ty", 18, 0, U"\u65E5.      x       y ",
         "werrrrrrrrrrrrrrrr"},
        {"a mark after a tab is dropped", "\t\xCC\x81z", 9, 0, U"        z", "rrrrrrrrr"},
        {"scrolled into a tab's blanks", "ab\tc", 4, 5, U"   c", "rrrr"},
    };
    for (const CellsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is not reset between cases, so each one sets the row, the column count and the
        // offset anew; a value left out would carry over from the case before.
        setRow(3, c.row);
        viewer().layout.columnCount = c.columnCount;
        viewer().layout.columnOffset = c.columnOffset;
        VisibleCells cells;
        visibleCells(3, cells);
        const Described d = describe(cells);
        EXPECT_TRUE(d.text == c.text);
        EXPECT_EQ(d.shapes, c.shapes);
    }
}

TEST_F(RowCellsTest, ARowNeverLoadedShowsBlanks)
{
    viewer().layout.columnCount = 4;
    VisibleCells cells;
    visibleCells(7, cells);
    EXPECT_TRUE(describe(cells).text == U"    ");
}

TEST_F(RowCellsTest, AsManyMarksAsACellHoldsJoinIt)
{
    // One letter and 12 marks make 13 units for a single cell, so the test shows marks being
    // dropped only while CellUnits is below 13. The surplus must not spill over: z still stands in
    // the second cell.
    std::string row = "a";
    for (int k = 0; k < 12; ++k)
        row += "\xCC\x81";
    setRow(0, row + "z");
    viewer().layout.columnCount = 2;
    VisibleCells cells;
    visibleCells(0, cells);
    EXPECT_EQ(cells.unitCount[0], CellUnits);
    EXPECT_EQ(cells.units[1][0], L'z');
}

struct MarkCase {
    const char* name;
    std::string row;
    std::string search;
    int32_t columnCount;
    int32_t columnOffset;
    std::string marked; // x for a marked cell
};

TEST_F(RowCellsTest, MarksCoverTheColumnsOfTheMatchedCharacters)
{
    // Only an occurrence that begins inside the view is marked. In the row of one two-byte letter
    // and "abab", "ab" stands in columns 1 to 2 and 3 to 4; from offset 2 the b in column 2 is
    // visible but stays unmarked, which gives " xx". At the right edge the visible part is marked.
    // A blank in the search matches a whole tab: "b c" in "ab\tc" covers columns 1 to 8.
    const MarkCase cases[] = {
        {"after a two-byte letter", "Z\xC3\xBCrich error", "error", 14, 0, "       xxxxx  "},
        {"after Cyrillic", "\xD0\x9B\xD0\xBE\xD0\xB3 ab", "ab", 6, 0, "    xx"},
        {"after wide characters", "\xE6\x97\xA5\xE5\xBF\x97 ab", "ab", 8, 0, "     xx "},
        {"scrolled by columns", "\xE6\x97\xA5\xE5\xBF\x97 ab", "ab", 4, 3, "  xx"},
        {"an occurrence left of the view is not marked",
         "\xC3\xBC"
         "abab",
         "ab", 3, 2, " xx"},
        {"cut by the right edge",
         "\xC3\xBC"
         "abc",
         "abc", 3, 0, " xx"},
        {"overlapping occurrences merge",
         "\xC3\xBC"
         "aaa",
         "aa", 4, 0, " xxx"},
        {"a matched letter keeps its marks",
         "e\xCC\x81"
         "e\xCC\x81",
         "e", 2, 0, "xx"},
        {"multi-byte search text covers its characters",
         "a\xE6\x97\xA5"
         "b",
         "\xE6\x97\xA5"
         "b",
         4, 0, " xxx"},
        {"no occurrence", "Z\xC3\xBCrich", "zz", 6, 0, "      "},
        {"a blank matches a tab and marks its columns", "ab\tc", "b c", 10, 0, " xxxxxxxx "},
        {"after a tab", "\tab", "ab", 10, 0, "        xx"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        setRow(2, c.row);
        setSearch(c.search);
        viewer().layout.columnCount = c.columnCount;
        viewer().layout.columnOffset = c.columnOffset;
        // Left uninitialised on purpose of the check: matchedCells has to write each of the first
        // columnCount flags, the false ones too, because the loop below reads them all.
        bool marked[MaxColumns];
        matchedCells(2, c.columnCount, marked);
        std::string shown;
        for (int32_t i = 0; i < c.columnCount; ++i)
            shown += marked[i] ? 'x' : ' ';
        EXPECT_EQ(shown, c.marked);
    }
}

} // namespace

// The controls U+007F to U+009F and the soft hyphen stand alone; the letters and the
// Windows-1252 punctuation around them share the row's advance.
TEST(SharesRowAdvance, ControlsAndTheSoftHyphenStandAlone)
{
    // The codes sit on both sides of each boundary: 7E and 7F, 9F and A0, 17F and 180. The soft
    // hyphen AD is an exception inside a range that shares the advance, and 20AC one that shares
    // it beyond 17F.
    const struct {
        char32_t code;
        bool shares;
    } cases[] = {
        {0x7E, true},  {0x7F, false},  {0x9F, false},   {0xA0, true},
        {0xAD, false}, {0x017F, true}, {0x0180, false}, {0x20AC, true},
    };
    for (const auto& c : cases) {
        // The cast makes the trace print the code as a number.
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        EXPECT_EQ(sharesRowAdvance(c.code), c.shares);
    }
}

namespace
{

class ByteRowCellsTest : public ViewerTest
{
};

// A row of a byte file holding a tab: drawn by cells, one Windows-1252 character a byte, the
// tab's columns blank; a row without one keeps the byte drawing.
TEST_F(ByteRowCellsTest, ATabRowOfBytesIsDrawnByCells)
{
    // E6 97 would begin a three-byte UTF-8 sequence, but here each byte is a character of its own,
    // in columns 0 and 1. The tab then fills columns 2 to 7 and x stands in column 8.
    setRow(1, "\xE6\x97\tx");
    setRow(2, "no tab \xE6");
    EXPECT_TRUE(rowDrawnByCells(1));
    EXPECT_FALSE(rowDrawnByCells(2));
    viewer().layout.columnCount = 10;
    VisibleCells cells;
    visibleCells(1, cells);
    const Described d = describe(cells);
    EXPECT_TRUE(d.text == U"\u00E6\u2014      x ");
    EXPECT_EQ(d.shapes, "rrrrrrrrrr");
    // The search text is matched as bytes too: 97 is found in column 1, the blank matches the tab
    // and x ends the match, so columns 1 to 8 are marked.
    setSearch("\x97 x");
    bool marked[MaxColumns];
    matchedCells(1, 10, marked);
    std::string shown;
    for (int32_t i = 0; i < 10; ++i)
        shown += marked[i] ? 'x' : ' ';
    EXPECT_EQ(shown, " xxxxxxxx ");
}

} // namespace
