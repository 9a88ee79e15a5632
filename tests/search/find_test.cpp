// The find through the whole file over small fixture files: where forward and backward finds
// land by the page loader's rows (pieces of lineLimit - 1 bytes, stored up to a CR or LF,
// control bytes as blanks), each case run with full reads and with the smallest reads, so
// that block edges fall everywhere.
#include <string>

#include "paging/paging_fixture.h"
#include "search/find_progress.h"
#include "search/find_running.h"
#include "search/matching.h"
#include "search/page_rows.h"
#include "state/status_note.h"
#include "support/fixture.h"
#include "support/numbered_lines.h"

using paging_test::Base;
using rows_test::setSearch;

namespace
{

constexpr int64_t NotFound = -1;
constexpr int32_t SmallestReads = 0; // raised to the least the find allows
constexpr FindDirection Forward = FindDirection::Forward;
constexpr FindDirection Backward = FindDirection::Backward;

class FindTest : public ViewerTest
{
  protected:
    // Runs a find from pageStart to its end; the row it landed on, or NotFound.
    int64_t find(FindDirection direction, FileOffset pageStart, int32_t readBytes)
    {
        ViewerState& s = viewer();
        s.page.pageStart = pageStart;
        clearStatusNote();
        startFind(direction);
        if (readBytes != FindBufferBytes)
            s.find.readBytes = readBytes;
        for (int slices = 0; findRunning() && slices < 1000000; ++slices)
            runFindSlice();
        EXPECT_FALSE(findRunning());
        if (std::string(statusNote()) == NotFoundNote) {
            EXPECT_EQ(s.page.pageStart, pageStart) << "the page stays";
            return NotFound;
        }
        EXPECT_TRUE(rowMatchesSearch(0)) << "the row landed on is coloured";
        EXPECT_EQ(s.page.loadMode, LoadMode::Current);
        return static_cast<int64_t>(s.page.pageStart);
    }
};

struct FindCase {
    const char* name;
    std::string bytes;
    int32_t lineLimit;
    const char* search;
    FileOffset pageStart;
    FindDirection direction;
    int64_t expected; // the row start landed on, or NotFound
};

std::string repeated(char c, size_t count)
{
    return std::string(count, c);
}

// A line of 100 bytes with lineLimit 32: rows of 31 bytes start at 0, 31, 62 and 93.
std::string longLine(size_t hitAt)
{
    std::string line = repeated('.', 100);
    line.replace(hitAt, 3, "abc");
    return line + "\n";
}

} // namespace

TEST_F(FindTest, LandsOnTheRowThatHoldsTheHit)
{
    const std::string pieces = "xyz\nqqq\n";
    const FindCase cases[] = {
        {"the file's first byte, backward", "abc\nxyz\nqqq\n", 4096, "abc", 8, Backward, 0},
        {"the file's last byte, no final line end", pieces + "abc", 4096, "abc", 0, Forward, 8},
        {"the file's last byte before its line end", pieces + "abc\n", 4096, "abc", 0, Forward, 8},
        {"the page's own first row is passed over", "abc\nabc\n", 4096, "abc", 0, Forward, 4},
        {"only the first row holds it", "abc\nxyz\n", 4096, "abc", 0, Forward, NotFound},
        {"a row's first stored byte", longLine(31), 32, "abc", 0, Forward, 31},
        {"a row's last stored byte", longLine(59), 32, "abc", 0, Forward, 31},
        {"across a row boundary", longLine(60), 32, "abc", 0, Forward, NotFound},
        {"across a row boundary, backward", longLine(60), 32, "abc", 101, Backward, NotFound},
        {"the rows of a page that starts inside a line", longLine(40), 32, "abc", 5, Forward, 36},
        {"backward inside a line: rows from the line's start", longLine(40), 32, "abc", 70,
         Backward, 31},
        {"CR LF lines", "one\r\ntwo abc\r\nthree\r\n", 4096, "abc", 0, Forward, 5},
        {"a CR is no blank", "one\r\ntwo abc\r\n", 4096, "abc ", 0, Forward, NotFound},
        {"bytes after a lone CR are never stored", "zzz\npq\rabc\nnext abc\n", 4096, "abc", 0,
         Forward, 11},
        {"after a lone CR the next row piece shows again",
         "first\n" + repeated('x', 5) + "\r" + repeated('y', 25) + "abc\n", 32, "abc", 0, Forward,
         37},
        {"a lone CR hides the rest of its row piece",
         "first\n" + repeated('x', 5) + "\rabc" + repeated('y', 25) + "\n", 32, "abc", 0, Forward,
         NotFound},
        {"a LF-only file, backward from the end", numberedLines(50, "L", 4), 4096, "L0012", 300,
         Backward, 72},
        {"backward from the middle", numberedLines(50, "L", 4), 4096, "L001", 150, Backward, 114},
        {"forward from the middle", numberedLines(50, "L", 4), 4096, "L004", 150, Forward, 240},
        {"a tab read as a blank", "zzz\na\tb\n", 4096, "a b", 0, Forward, 4},
        {"a NUL read as a blank", std::string("zzz\na\0b\n", 8), 4096, "a b", 0, Forward, 4},
        {"a control byte where the text holds no blank",
         "zzz\na\x01"
         "b\n",
         4096, "a.b", 0, Forward, NotFound},
        {"a text of blanks meets a tab", "zzz\nxy\t\tz\n", 4096, "  ", 0, Forward, 4},
        {"capitals differ", "zzz\nERROR\n", 4096, "error", 0, Forward, NotFound},
        {"a text no row can hold", "zzz\na\tb\n", 4096, "a\tb", 0, Forward, NotFound},
        {"an empty file", "", 4096, "abc", 0, Forward, NotFound},
    };
    for (const FindCase& c : cases) {
        for (int32_t reads : {FindBufferBytes, SmallestReads}) {
            SCOPED_TRACE(std::string(c.name) + (reads == SmallestReads ? ", small reads" : ""));
            resetViewerState();
            viewer().layout.lineLimit = c.lineLimit;
            showFile(temp.write("case.log", c.bytes));
            setSearch(c.search);
            EXPECT_EQ(find(c.direction, c.pageStart, reads), c.expected);
        }
    }
}

// A line longer than a read, with its hit far from its start: the backward find looks back
// for the line's start before it can tell which row holds the hit.
TEST_F(FindTest, BackwardFindsTheStartOfALongLineBeforeTheRead)
{
    viewer().layout.lineLimit = 32;
    std::string line = repeated('.', 2000);
    line.replace(1500, 3, "abc");
    showFile(temp.write("long.log", "head\n" + line + "\ntail\n"));
    setSearch("abc");
    // The line starts at 5; row pieces of 31 bytes: the hit at 1505 is in the row at 1493.
    EXPECT_EQ(find(Backward, 2006, SmallestReads), 1493);
    EXPECT_EQ(find(Forward, 0, SmallestReads), 1493);
}

TEST_F(FindTest, FindsPast4GiBInASparseFile)
{
    showFile(paging_test::writeBigFile(temp));
    setSearch("delta");
    EXPECT_EQ(find(Forward, Base - 200, FindBufferBytes), Base + 20);
    setSearch("alpha");
    EXPECT_EQ(find(Backward, Base + 31, FindBufferBytes), Base);
    setSearch("zulu");
    EXPECT_EQ(find(Forward, Base - 200, FindBufferBytes), NotFound);
}

TEST_F(FindTest, AnEmptySearchTextDoesNothing)
{
    showFile(temp.write("a.log", "abc\nabc\n"));
    startFind(Forward);
    EXPECT_FALSE(findRunning());
    EXPECT_STREQ(statusNote(), "");
}

TEST_F(FindTest, LandingMovesTheColumnsToTheHit)
{
    std::string wide = repeated('.', 300);
    wide.replace(200, 6, "needle");
    showFile(temp.write("wide.log", "top\n" + wide + "\n"));
    setSearch("needle");
    ASSERT_EQ(find(Forward, 0, FindBufferBytes), 4);
    const int32_t offset = viewer().layout.columnOffset;
    EXPECT_LE(offset, 200);
    EXPECT_GE(offset + viewer().layout.columnCount, 206) << "the hit shows whole";
    EXPECT_EQ(viewer().page.secondRowStart, 305u);
    EXPECT_EQ(viewer().page.pageEnd, 305u);
}
