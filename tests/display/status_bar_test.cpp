// The decisions of the status bar: both percentages, the status line, the search line and
// the gradient.
#include <cstring>
#include <string>

#include "display/status_bar.h"
#include "paging/page_loader.h"
#include "paging/paging_fixture.h"
#include "search/page_rows.h"
#include "state/status_note.h"
#include "support/fixture.h"

using namespace rows_test;

namespace
{

// Sets the page, layout, search and note fields of the viewer state by hand and checks what the
// status bar makes of them. The two percentages are computed from the page and the layout, then
// handed to statusLine, which writes them with the size note and the status note into one
// fixed-length line of text. The search line and the hint's position are instead worked out from a
// StatusLayout the test fills in itself. Most tables reset the viewer state before each case, so
// that no field leaks into the next.
class StatusBarTest : public ViewerTest
{
};

struct VerticalCase {
    const char* name;
    FileOffset fileSize;
    FileOffset pageStart;
    int32_t pageBytes;
    // Once this reaches fileSize the result is 100, whatever pageStart and pageBytes say.
    FileOffset pageEnd;
    int32_t expected;
};

TEST_F(StatusBarTest, VerticalPercentIsTheShareOfTheFileThePageHasRead)
{
    // Short of the file's end, the expected values are pageStart + pageBytes divided by a whole
    // hundredth of the size. For 1000, 150 and 100 that is 250 / 10 = 25, where the page end of
    // 245 would give 24. Size 199 has a hundredth of 1, so 150 is capped at 100; size 60 has a
    // hundredth of 0 and reads 100.
    const VerticalCase cases[] = {
        {"empty file", 0, 0, 0, 0, 100},
        {"page ends at the end of the file", 5000, 4000, 1100, 5000, 100},
        {"page past the measured end", 5000, 4000, 1100, 5003, 100},
        {"a quarter", 1000, 0, 255, 255, 25},
        {"just below a quarter", 1000, 0, 249, 249, 24},
        {"exactly a quarter", 1000, 150, 100, 245, 25},
        {"below 100 bytes, page short of the end", 60, 0, 40, 30, 100},
        {"capped at 100", 199, 100, 50, 140, 100},
        {"position below one hundredth", 1000000, 0, 5000, 4936, 0},
        {"near the largest size", 0xFFFFFFFFFFFFFFFEull, 0, 3000, 2900, 0},
        {"past 4 GiB", 8589934592ull, 4294967296ull, 1000, 4294968200ull, 50},
    };
    for (const VerticalCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        viewer().document.fileSize = c.fileSize;
        viewer().page.pageStart = c.pageStart;
        viewer().page.pageBytes = c.pageBytes;
        viewer().page.pageEnd = c.pageEnd;
        EXPECT_EQ(verticalPercent(), c.expected);
    }
}

// The rows may hold fewer bytes than the page covers: in a file cut after it was measured,
// the load ends at the real end while the page's end is the measured size. The percent comes
// from the page's end, so such a page reads 100, not the share of the bytes stored.
TEST_F(StatusBarTest, AFileShownWholeReadsAHundredWhateverItsRowsStore)
{
    // 100 lines of 10 characters each, 1000 in all, so that a hundredth of the file is 10.
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "line " + std::to_string(1000 + i) + "\n";
    const auto file = temp.write("cut.log", lines);
    showFile(file);
    // The cut has to follow showFile, which leaves the old size in fileSize; the Reload below then
    // makes loadPage read the shortened file.
    paging_test::shrinkShownFile(file, 50);
    viewer().page.loadMode = LoadMode::Reload;
    loadPage();
    ASSERT_EQ(viewer().page.pageEnd, viewer().document.fileSize);
    // With fewer than 100 bytes stored, a share of the stored bytes would be at most 9, so the 100
    // expected below can only come from the page's end.
    ASSERT_LT(viewer().page.pageBytes, 100);
    EXPECT_EQ(verticalPercent(), 100);
}

struct HorizontalCase {
    const char* name;
    uint64_t widestRow;
    int32_t columnCount;
    int32_t columnOffset;
    int32_t expected;
};

TEST_F(StatusBarTest, HorizontalPercentIsHowFarTheViewReachesIntoTheWidestRow)
{
    // The expected values are (columnOffset + columnCount) * 100 / widestRow, rounded down and
    // capped at 100: 89 of 200 gives 44, and 7000 + 512 of 8191 gives 91. Rows no wider than the
    // view read 100 even when it is scrolled past them.
    const HorizontalCase cases[] = {
        {"rows fit", 89, 89, 0, 100},
        {"rows fit, scrolled", 50, 89, 300, 100},
        {"start of a wide row", 200, 89, 0, 44},
        {"end of a wide row", 200, 89, 111, 100},
        {"past the end of a wide row", 200, 89, 150, 100},
        {"one column too wide", 90, 89, 0, 98},
        {"maximized window", 8191, 512, 7000, 91},
    };
    for (const HorizontalCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        viewer().page.widestRow = c.widestRow;
        viewer().layout.columnCount = c.columnCount;
        viewer().layout.columnOffset = c.columnOffset;
        EXPECT_EQ(horizontalPercent(), c.expected);
    }
}

struct LineCase {
    const char* name;
    int32_t vertical;
    int32_t horizontal;
    bool sizeUnknown;
    std::string head; // positions 0 to 16
};

TEST_F(StatusBarTest, StatusLinePlacesThePercentagesAndTheSizeNote)
{
    // Each number is right-aligned in three places with its percent sign in column 4 or 9, so the
    // signs don't move as digits are added. The size note takes columns 11 to 16.
    const LineCase cases[] = {
        {"one and two digits", 7, 44, false, "   7%  44%       "},
        {"nothing read yet", 0, 100, false, "   0% 100%       "},
        {"three digits", 100, 9, false, " 100%   9%       "},
        {"size unknown", 0, 100, true, "   0% 100% (100%)"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        viewer().document.sizeUnknown = c.sizeUnknown;
        // Set in every case, so the first three also show that the value stays hidden while
        // sizeUnknown is false.
        viewer().document.unknownSizeHundredths = 100;
        char line[StatusLineLength + 1];
        // A position that statusLine fails to write keeps its Z and breaks one of the comparisons
        // below.
        std::memset(line, 'Z', sizeof line);
        statusLine(c.vertical, c.horizontal, line);
        EXPECT_EQ(std::string(line, 17), c.head);
        // 17 + 495 makes 512, so this check also fixes StatusLineLength; changing that constant
        // means changing the 495.
        EXPECT_EQ(std::string(line + 17, StatusLineLength - 17), std::string(495, ' '));
        EXPECT_EQ(line[StatusLineLength], '\0');
    }
}

TEST_F(StatusBarTest, StatusNoteStandsRightOfTheSearchLineAndIsCutAtTheLastColumn)
{
    struct NoteCase {
        const char* name;
        int32_t columnCount;
        const char* note;
        int32_t column;
        std::string shown;
    };
    // The room runs from the note's column up to columnCount: 89 - 47 leaves 42 characters, 20 -
    // 13 leaves 7.
    const NoteCase cases[] = {
        {"normal window", 89, "not found", 47, "not found"},
        {"cut at the last column", 89, "a note far longer than the room it has, which ends", 47,
         "a note far longer than the room it has, wh"},
        {"maximised", 127, "not found", 66, "not found"},
        {"narrow", 20, "not found", 13, "not fou"},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        viewer().layout.columnCount = c.columnCount;
        showStatusNote(c.note);
        char line[StatusLineLength + 1];
        statusLine(0, 100, line);
        EXPECT_EQ(std::string(line + c.column, c.shown.size()), c.shown);
        // Takes the line from the note's end to its terminator, where only blanks may follow; a
        // note that ran past the last column would show here.
        std::string rest(line + c.column + c.shown.size());
        EXPECT_EQ(rest.find_first_not_of(' '), std::string::npos);
        // The percentages end in column 9, so everything from column 10 up to the note must be
        // blank.
        EXPECT_EQ(std::string(line + 10, c.column - 10).find_first_not_of(' '), std::string::npos);
        EXPECT_FALSE(currentStatusLayout().creditShown) << "the credit steps aside";
    }
    resetViewerState();
    EXPECT_TRUE(currentStatusLayout().creditShown);
}

TEST_F(StatusBarTest, SearchLineIsTheTextsEndAndABar)
{
    struct Case {
        std::string search;
        // Counted in columns, without the ellipsis and the bar: 4 columns hold four digits but
        // only two wide characters.
        int32_t shown;
        bool cut;
        std::wstring expected;
    };
    const Case cases[] = {
        {"", 0, false, L"|"},
        {"err", 3, false, L"err|"},
        {"Z\xC3\xBCrich", 6, false, L"Z\u00FCrich|"},
        {"0123456789", 4, true, L"\u20266789|"},
        {"ab\xD0\x96\xD0\x96", 2, true, L"\u2026\u0416\u0416|"},
        {"ab\xE6\x97\xA5\xE6\x97\xA5", 4, true, L"\u2026\u65E5\u65E5|"},
        {"ab\xE6\x97\xA5\xE6\x97\xA5", 2, true, L"\u2026\u65E5|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        setSearch(c.search);
        StatusLayout layout{};
        layout.searchShown = c.shown;
        layout.searchCut = c.cut;
        wchar_t line[SearchLineCapacity];
        searchLine(layout, line);
        EXPECT_EQ(std::wstring(line), c.expected);
    }
}

// The hint's 23 columns (230 pixels) stand centred in the search line's rectangle, 4..778 in
// the normal window: from pixel 276; a line mark that reaches column 26 or further pushes it
// to one column after the mark's end (column c starts at pixel 4 + 10 c).
TEST_F(StatusBarTest, TheHintStandsCentredOrRightOfTheLineMark)
{
    struct Case {
        const char* name;
        const char* mark; // from column 18
        bool centred;
        int32_t left;
    };
    // The centred start is 4 + (778 - 4) / 2 - 230 / 2 = 276. A mark ending in column 25 would ask
    // for column 27, pixel 274, and so changes nothing; one ending in column 26 asks for column
    // 28, pixel 284. When not centred, searchColumn 40 gives 4 + 400 = 404, and the longest mark
    // here ends in column 38, which keeps column 39 blank.
    const Case cases[] = {
        {"no mark", "", true, 276},
        {"a short mark", "L1 /61", true, 276},
        {"a mark ending in column 25", "L1 /6100", true, 276},
        {"a mark ending in column 26", "L1 /61000", true, 284},
        {"a long mark", "line 1 of 61", true, 314},
        {"the layout's column when not centred", "", false, 404},
        {"not centred, a mark up to the blank before it", "line 1 of 61000000000", false, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line(StatusLineLength, ' ');
        line.replace(0, 9, "  0% 100%");
        // Replacing exactly as many characters as the mark has keeps the line's length and leaves
        // the later columns in place.
        line.replace(18, std::strlen(c.mark), c.mark);
        StatusLayout layout{};
        layout.searchCentred = c.centred;
        layout.searchRight = 778;
        layout.searchColumn = 40;
        layout.searchFirst = c.centred ? 38 : 40;
        EXPECT_EQ(searchHintLeft(line.c_str(), layout, L"type to search, F1 help"), c.left);
    }
}

TEST_F(StatusBarTest, FixedTextsHaveTheirLengths)
{
    EXPECT_EQ(std::wstring(AuthorCredit).size(), 11u);
    EXPECT_EQ(std::wstring(YearSpan).size(), 9u);
}

TEST_F(StatusBarTest, GradientIsDarkAtTheEdgesAndBrightInTheMiddle)
{
    // A COLORREF holds red in its lowest byte, then green, then blue. From row 0 to row 8 red
    // climbs from 40 to 120 in steps of 10 and green from 20 to 60 in steps of 5, while blue stays
    // 0. Row y equals row 17 - y, so rows 8 and 9 share the peak.
    const COLORREF expected[18] = {
        0x00001428, 0x00001932, 0x00001E3C, 0x00002346, 0x00002850, 0x00002D5A,
        0x00003264, 0x0000376E, 0x00003C78, 0x00003C78, 0x0000376E, 0x00003264,
        0x00002D5A, 0x00002850, 0x00002346, 0x00001E3C, 0x00001932, 0x00001428,
    };
    for (int32_t y = 0; y < 18; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(gradientColor(y), expected[y]);
    }
}

} // namespace
