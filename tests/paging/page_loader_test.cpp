// The page loader over tiny files: line ends, long lines, control bytes, the end of the
// file, the guard line, the backward search, a file that shrank and offsets past 4 GiB.
#include <string>
#include <vector>

#include "paging/paging_fixture.h"

using namespace std::string_literals;
using namespace paging_test;

namespace
{

struct RowsCase {
    const char* name;
    std::string bytes;
    FileOffset pageStart;
    int32_t rowCount;
    LoadMode mode;
    std::vector<std::string> rows; // expected rows 0..; at the end the others hold no line
    FileOffset secondRowStart;     // 111: not recorded
    FileOffset pageEnd;            // 222: not recorded
    int32_t pageBytes;
    uint64_t widestRow;
    bool hitEnd;
};

// A line of 10000 bytes that shows where each row starts: byte i is 'a' + i % 26.
std::string patternLine()
{
    std::string line;
    for (int i = 0; i < 10000; ++i)
        line += static_cast<char>('a' + i % 26);
    return line;
}

const std::string longLine = patternLine();

// clang-format off
const std::vector<RowsCase> rowsCases = {
    {"CR LF ends", "ab\r\ncd\r\n", 0, 32, LoadMode::Reload, {"ab", "cd"}, 4, 8, 8, 89, true},
    {"LF ends", "ab\ncd\n", 0, 32, LoadMode::Reload, {"ab", "cd"}, 3, 6, 8, 89, true},
    {"a lone CR ends a line", "pq\rrs\nt\n", 0, 32, LoadMode::Reload,
     {"pq", "rs", "t"}, 3, 8, 11, 89, true},
    {"CR-only line ends", "a\rbc\r\rd", 0, 32, LoadMode::Reload, {"a", "bc", "", "d"}, 2, 7,
     12, 89, true},
    {"CR LF after a lone CR", "a\r\r\nb", 0, 32, LoadMode::Reload, {"a", "", "b"}, 2, 5, 8,
     89, true},
    {"a lone CR that ends the file", "ab\r", 0, 32, LoadMode::Reload, {"ab"}, 3, 3, 4, 89,
     true},
    {"a read cut right before a lone CR takes it", longLine.substr(0, 4095) + "\rz\n", 0, 32,
     LoadMode::Reload, {longLine.substr(0, 4095), "z"}, 4096, 4098, 4097 + 3, 4095, true},
    {"a read that ends at a lone CR", longLine.substr(0, 4094) + "\rz\n", 0, 32,
     LoadMode::Reload, {longLine.substr(0, 4094), "z"}, 4095, 4097, 4096 + 3, 4094, true},
    {"a read cut right before CR LF after a lone CR",
     longLine.substr(0, 4095) + "\r\r\nz", 0, 32, LoadMode::Reload,
     {longLine.substr(0, 4095), "", "z"}, 4096, 4099, 4097 + 2 + 3, 4095, true},
    {"no final line end", "xyz", 0, 32, LoadMode::Reload, {"xyz"}, 3, 3, 5, 89, true},
    {"empty lines", "\n\nz", 0, 32, LoadMode::Reload, {"", "", "z"}, 1, 3, 7, 89, true},
    {"control bytes blank but the tab, high bytes kept", "a\tb\0c\x01\x1f\x7f\x80\xff\n"s, 0,
     32, LoadMode::Reload, {"a\tb c  \x7f\x80\xff"}, 11, 11, 12, 89, true},
    {"line longer than lineLimit", longLine + "\n", 0, 32, LoadMode::Reload,
     {longLine.substr(0, 4095), longLine.substr(4095, 4095), longLine.substr(8190)},
     4095, 10001, 4097 + 4097 + 1812, 4095, true},
    {"a line of lineLimit - 2 bytes fits one read", longLine.substr(0, 4094) + "\nz\n", 0, 32,
     LoadMode::Reload, {longLine.substr(0, 4094), "z"}, 4095, 4097, 4096 + 3, 4094, true},
    // A read cut right before its line's end takes the end with it: no empty row follows.
    {"a line of lineLimit - 1 bytes and its LF fill one row",
     longLine.substr(0, 4095) + "\nz\n", 0, 32, LoadMode::Reload,
     {longLine.substr(0, 4095), "z"}, 4096, 4098, 4097 + 3, 4095, true},
    {"a CR LF line of lineLimit - 2 bytes fills one row",
     longLine.substr(0, 4094) + "\r\nz\n", 0, 32, LoadMode::Reload,
     {longLine.substr(0, 4094), "z"}, 4096, 4098, 4096 + 3, 4094, true},
    {"a CR LF line of lineLimit - 1 bytes fills one row",
     longLine.substr(0, 4095) + "\r\nz\n", 0, 32, LoadMode::Reload,
     {longLine.substr(0, 4095), "z"}, 4097, 4099, 4097 + 3, 4095, true},
    {"a line of lineLimit bytes continues in a row of one byte",
     longLine.substr(0, 4096) + "\nz\n", 0, 32, LoadMode::Reload,
     {longLine.substr(0, 4095), longLine.substr(4095, 1), "z"}, 4095, 4099, 4097 + 3 + 3, 4095,
     true},
    {"page ends before the file", "l1\nl2\nl3\nl4\nl5\n", 0, 3, LoadMode::Reload,
     {"l1", "l2", "l3"}, 3, 9, 12, 89, false},
    {"one row records only secondRowStart", "l1\nl2\n", 0, 1, LoadMode::Reload, {"l1"},
     3, 222, 4, 89, false},
    {"start inside a line", "ab\ncd\n", 1, 32, LoadMode::Reload, {"b", "cd"}, 3, 6, 7, 89, true},
    // A read that gets no byte is the end of the file and no row.
    {"start at the end", "ab\n", 3, 32, LoadMode::Reload, {}, 111, 3, 0, 89, true},
    {"start past the end", "ab\n", 10, 32, LoadMode::Reload, {}, 111, 3, 0, 89, true},
    {"Initial loads like Reload", "ab\ncd\nef\n", 0, 2, LoadMode::Initial, {"ab", "cd"},
     3, 6, 8, 89, false},
    {"Current records no offsets", "ab\ncd\nef\n", 0, 2, LoadMode::Current, {"ab", "cd"},
     111, 222, 8, 89, false},
    {"Current records the end", "ab\ncd\nef\n", 0, 5, LoadMode::Current,
     {"ab", "cd", "ef"}, 111, 9, 12, 89, true},
};
// clang-format on

} // namespace

using PageLoader = ViewerTest;

TEST_F(PageLoader, StoresRowsAndRecordsOffsets)
{
    for (const RowsCase& c : rowsCases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showFile(temp.write("log.txt", c.bytes));
        viewer().layout.rowCount = c.rowCount;
        markPage();
        loadAt(c.pageStart, c.mode);

        const PageState& page = viewer().page;
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(rowString(static_cast<int>(i)), c.rows[i]) << "row " << i;
        // Rows past the end of the file are emptied, so no earlier page shows through them;
        // a page that ends before the file leaves the slot after its last row alone.
        for (size_t i = c.rows.size(); c.hitEnd && i < static_cast<size_t>(c.rowCount); ++i)
            EXPECT_EQ(page.rowLength[i], 0) << "row " << i << " holds no line";
        if (!c.hitEnd) {
            EXPECT_EQ(page.rowLength[c.rows.size()], 77) << "the slot after the page";
        }
        EXPECT_EQ(page.secondRowStart, c.secondRowStart);
        EXPECT_EQ(page.pageEnd, c.pageEnd);
        EXPECT_EQ(page.pageBytes, c.pageBytes);
        EXPECT_EQ(page.widestRow, c.widestRow);
        EXPECT_EQ(page.hitEnd, c.hitEnd);
        EXPECT_EQ(page.pageStart, c.pageStart);
        EXPECT_EQ(page.loadMode, c.mode);
    }
}

TEST_F(PageLoader, WidestRowIsTheLongestRowOrColumnCount)
{
    showFile(temp.write("log.txt", "abcdef\nab\n"));
    viewer().layout.columnCount = 4;
    loadAt(0);
    EXPECT_EQ(viewer().page.widestRow, 6u);
    viewer().layout.columnCount = 7;
    loadAt(0);
    EXPECT_EQ(viewer().page.widestRow, 7u);
}

TEST_F(PageLoader, ChangesNothingWithoutAFileOrOnAnEmptyFile)
{
    for (bool emptyFile : {false, true}) {
        SCOPED_TRACE(emptyFile ? "empty file" : "no file");
        resetViewerState();
        if (emptyFile)
            showFile(temp.write("empty.txt", ""));
        markPage();
        loadAt(0);
        const PageState& page = viewer().page;
        EXPECT_EQ(page.rowLength[0], 77);
        EXPECT_EQ(page.rowText[0][0], '#');
        EXPECT_EQ(page.secondRowStart, 111u);
        EXPECT_EQ(page.pageEnd, 222u);
        EXPECT_EQ(page.pageBytes, 333);
        EXPECT_EQ(page.widestRow, 444u);
        EXPECT_TRUE(page.hitEnd);
    }
}

// A lineLimit below rowCount bounds the bytes of a row, not the rows of a page: every row is
// read and pageEnd recorded, so the moves down find the next page.
TEST_F(PageLoader, ALineLimitBelowTheRowCountStillFillsThePage)
{
    for (int32_t rowCount : {56, 256}) {
        SCOPED_TRACE(rowCount);
        resetViewerState();
        showFile(temp.write("log.txt", numberedLines(300, "L", 4)));
        viewer().layout.lineLimit = 32;
        viewer().layout.rowCount = rowCount;
        markPage();
        loadAt(0);
        const PageState& page = viewer().page;
        EXPECT_EQ(rowString(0), "L0000");
        EXPECT_EQ(rowString(rowCount - 1), numberedLine(rowCount - 1, "L", 4));
        EXPECT_EQ(page.secondRowStart, 6u);
        EXPECT_EQ(page.pageEnd, widen(6 * rowCount));
        EXPECT_EQ(page.pageBytes, rowCount * 7);
        EXPECT_FALSE(page.hitEnd);
    }
}

namespace
{

struct SearchCase {
    const char* name;
    int32_t lineLimit;
    FileOffset start;
    FileOffset backAnchor;
    FileOffset pageStart; // after the search
};

// Over "L0000\n" ... "L0039\n": line k starts at 6 x k.
const std::vector<SearchCase> searchCases = {
    {"the line holding the byte before the anchor", 4096, 0, 60, 54},
    {"an anchor inside a line", 4096, 0, 62, 60},
    {"the first read reaches the anchor", 4096, 0, 6, 0},
    {"a start inside a line", 32, 28, 60, 54},
    {"the guard line still reaches the anchor", 32, 0, 198, 192},
    {"the guard line ends the search", 32, 0, 204, 0},
};

} // namespace

TEST_F(PageLoader, FindPreviousMovesPageStartAndStoresNoRows)
{
    for (const SearchCase& c : searchCases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showFile(temp.write("log.txt", numberedLines(40, "L", 4)));
        viewer().layout.lineLimit = c.lineLimit;
        markPage();
        viewer().page.backAnchor = c.backAnchor;
        loadAt(c.start, LoadMode::FindPrevious);
        const PageState& page = viewer().page;
        EXPECT_EQ(page.pageStart, c.pageStart);
        EXPECT_EQ(page.rowLength[0], 77);
        EXPECT_EQ(page.rowText[0][0], '#');
        EXPECT_EQ(page.secondRowStart, 111u);
        EXPECT_EQ(page.pageEnd, 222u);
        EXPECT_TRUE(page.hitEnd);
        EXPECT_EQ(page.widestRow, 89u);
        EXPECT_EQ(page.pageBytes, 0);
    }
}

// A file cut after it was measured: the first read that gets no byte ends the page there,
// as at the end of a file of that size, instead of repeating blank rows.
TEST_F(PageLoader, ShrunkFileEndsThePageAtTheRealEnd)
{
    const auto file = temp.write("log.txt", numberedLines(10, "L", 4));
    showFile(file);
    shrinkShownFile(file, 12);
    viewer().layout.rowCount = 4;
    markPage();
    loadAt(0);
    const PageState& page = viewer().page;
    EXPECT_EQ(rowString(0), "L0000");
    EXPECT_EQ(rowString(1), "L0001");
    EXPECT_EQ(page.rowLength[2], 0);
    EXPECT_EQ(page.rowLength[3], 0);
    EXPECT_EQ(page.secondRowStart, 6u);
    EXPECT_EQ(page.pageEnd, 60u);
    EXPECT_EQ(page.pageBytes, 7 + 7);
    EXPECT_TRUE(page.hitEnd);
}

// A file grown after it was measured: the bytes past fileSize are never stored.
TEST_F(PageLoader, GrownFileShowsOnlyTheMeasuredBytes)
{
    const auto file = temp.write("log.txt", "ab\ncd\n");
    showFile(file);
    viewer().document.fileSize = 4;
    loadAt(0);
    EXPECT_EQ(rowString(0), "ab");
    EXPECT_EQ(rowString(1), "c");
    EXPECT_EQ(viewer().page.pageEnd, 4u);
    EXPECT_TRUE(viewer().page.hitEnd);
}

TEST_F(PageLoader, ReadsLinesPastFourGiB)
{
    showFile(writeBigFile(temp));
    ASSERT_EQ(viewer().document.fileSize, Base + 39);
    loadAt(Base + 6);
    const PageState& page = viewer().page;
    EXPECT_EQ(rowString(0), "bravo");
    EXPECT_EQ(rowString(4), "foxtrot");
    EXPECT_EQ(page.secondRowStart, Base + 12);
    EXPECT_EQ(page.pageEnd, Base + 39);
    EXPECT_TRUE(page.hitEnd);

    viewer().page.backAnchor = Base + 20;
    loadAt(Base - 4096, LoadMode::FindPrevious);
    EXPECT_EQ(page.pageStart, Base + 12);
}
