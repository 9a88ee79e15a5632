// The page loader and the line steps over UTF-16 files: rows at the read edges and at
// lineLimit in both byte orders, offsets aligned to code units, the mark unseen, and the
// agreement of UTF-16 rows with the UTF-8 rows of the same random text.
#include <string>
#include <vector>

#include "paging/line_steps.h"
#include "paging/page_moves.h"
#include "paging/paging_fixture.h"
#include "support/utf16_text.h"

using namespace paging_test;

namespace
{

using Utf16Page = ViewerTest;

// A fresh state for the next case; the file of the last one is closed first, so cases do not
// pile up open files (the Windows runtime allows only a few hundred).
void freshState()
{
    if (viewer().document.file != nullptr)
        std::fclose(viewer().document.file);
    viewer().document.file = nullptr;
    resetViewerState();
}

// Reads the shown file in `encoding`, as the detection or F8 puts it in force.
void readAs(TextEncoding encoding)
{
    viewer().document.encoding = encoding;
    viewer().document.utf8 = storesUtf8Rows(encoding);
}

// The stored rows of the page, up to the first row that holds no line.
std::vector<std::string> pageRows()
{
    std::vector<std::string> rows;
    for (int i = 0; i < viewer().layout.rowCount && viewer().page.rowLength[i] > 0; ++i)
        rows.push_back(rowString(i));
    return rows;
}

struct PageCase {
    const char* name;
    std::u16string text;
    int32_t lineLimit;
    FileOffset pageStart;
    std::vector<std::string> rows;
    FileOffset secondRowStart;
};

TEST_F(Utf16Page, RowsAtTheReadEdgesAndTheLineLimitInBothOrders)
{
    const std::u16string row31(31, u'x');
    const std::string x31(31, 'x');
    const std::vector<PageCase> cases = {
        {"a PowerShell log: mark, CR LF",
         u"\uFEFFZ\u00FCrich\r\n\u6771\u4EAC\r\n",
         32,
         0,
         {"Z\xC3\xBCrich", "\xE6\x9D\xB1\xE4\xBA\xAC"},
         18},
        {"LF and a lone CR", u"ab\ncd\ref", 32, 0, {"ab", "cd", "ef"}, 6},
        {"a line of lineLimit - 1 units and CR LF fills one row",
         row31 + u"\r\nz",
         32,
         0,
         {x31, "z"},
         66},
        {"a line of lineLimit - 1 units and a lone CR", row31 + u"\rz", 32, 0, {x31, "z"}, 64},
        {"a line one unit longer", row31 + u"y\r\nz", 32, 0, {x31, "y", "z"}, 62},
        {"a surrogate pair at a row's end starts the next row",
         std::u16string(29, u'x') + u"\U0001F600\n",
         32,
         0,
         {std::string(29, 'x'), "\xF0\x9F\x98\x80"},
         58},
        {"an odd page start aligns down", u"ab\ncd\n", 32, 7, {"cd"}, 12},
        // The loader decides a row from its first 512 bytes when it can, else reads it whole.
        {"a line longer than the first read",
         std::u16string(300, u'y') + u"\r\nz",
         4096,
         0,
         {std::string(300, 'y'), "z"},
         604},
        {"CR LF across the first read's edge",
         std::u16string(255, u'y') + u"\r\nz",
         4096,
         0,
         {std::string(255, 'y'), "z"},
         514},
        {"a lone CR at the first read's edge",
         std::u16string(255, u'y') + u"\rz",
         4096,
         0,
         {std::string(255, 'y'), "z"},
         512},
        {"a page start at the file's end", u"ab\n", 32, 6, {}, 0},
    };
    for (const bool bigEndian : {false, true}) {
        for (const PageCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (bigEndian ? " BE" : " LE"));
            freshState();
            std::string bytes = utf16Bytes(c.text, bigEndian);
            showFile(temp.write("utf16.log", bytes));
            readAs(bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le);
            viewer().layout.lineLimit = c.lineLimit;
            viewer().layout.rowCount = 8;
            loadAt(c.pageStart);
            EXPECT_EQ(pageRows(), c.rows);
            EXPECT_EQ(viewer().page.pageStart, c.pageStart & ~1ull);
            if (c.rows.size() > 1) {
                EXPECT_EQ(viewer().page.secondRowStart, c.secondRowStart);
            }
        }
    }
}

TEST_F(Utf16Page, AFileThatEndsOnAnOddByteShowsItAsOneReplacement)
{
    showFile(temp.write("odd.log", utf16Bytes(u"ab\ncd") + "e"));
    readAs(TextEncoding::Utf16Le);
    viewer().layout.rowCount = 4;
    loadAt(0);
    EXPECT_EQ(pageRows(), (std::vector<std::string>{"ab", "cd\xEF\xBF\xBD"}));
    EXPECT_EQ(viewer().page.pageEnd, 11u);
}

TEST_F(Utf16Page, EveryMoveLandsOnAUnitAndTheEndsShowTheFirstAndLastLines)
{
    std::u16string text = u"\uFEFF";
    for (int k = 0; k < 300; ++k)
        text += u"line \u6771 " + std::u16string(1, static_cast<char16_t>(u'a' + k % 26)) + u"\r\n";
    showFile(temp.write("moves.log", utf16Bytes(text)));
    readAs(TextEncoding::Utf16Le);
    viewer().layout.rowCount = 10;
    showFirstPage();
    EXPECT_EQ(rowString(0), "line \xE6\x9D\xB1 a") << "no mark shown";
    goToEnd();
    loadPageUnlessCurrent();
    EXPECT_EQ(rowString(9), "line \xE6\x9D\xB1 n");
    EXPECT_EQ(viewer().page.pageEnd, viewer().document.fileSize);
    // Each line is 10 units: every row starts 2 + 20 k bytes into the file.
    for (int step = 0; step < 25; ++step) {
        lineUp();
        loadPageUnlessCurrent();
        EXPECT_EQ((viewer().page.pageStart - 2) % 20, 0u) << viewer().page.pageStart;
    }
    pageUp();
    loadPageUnlessCurrent();
    EXPECT_EQ((viewer().page.pageStart - 2) % 20, 0u);
    viewer().page.pageStart = 1001;
    viewer().page.loadMode = LoadMode::Reload;
    lineUp();
    loadPageUnlessCurrent();
    EXPECT_EQ((viewer().page.pageStart - 2) % 20, 0u) << "a jump's odd offset";
    EXPECT_EQ(viewer().page.pageStart, 2 + 20 * 49u) << "the line holding the unit at 1000";
}

// A step up past lines longer than the first read before the page: a line of 3000 units is
// one row of lineLimit 4096, one of 5000 is two, the upper one found from the text's end.
TEST_F(Utf16Page, StepsUpPastLongLinesByTheirRows)
{
    const std::u16string text =
        u"a\n" + std::u16string(3000, u'b') + u"\n" + std::u16string(5000, u'c') + u"\nd\n";
    showFile(temp.write("long.log", utf16Bytes(text)));
    readAs(TextEncoding::Utf16Le);
    viewer().layout.lineLimit = 4096;
    viewer().layout.rowCount = 1;
    const FileOffset lineD = 2 * (2 + 3001 + 5001);
    const FileOffset longStart = 2 * (2 + 3001);
    const FileOffset expected[] = {lineD - 2 - 2 * 4095, longStart, 4, 0};
    viewer().page.pageStart = lineD;
    viewer().page.loadMode = LoadMode::Reload;
    loadPageUnlessCurrent();
    for (const FileOffset row : expected) {
        lineUp();
        loadPageUnlessCurrent();
        EXPECT_EQ(viewer().page.pageStart, row);
    }
}

// The rows of the shown file from the first page down, one step at a time.
std::vector<std::string> rowsDown()
{
    std::vector<std::string> rows;
    showFirstPage();
    for (int guard = 0; guard < 2000; ++guard) {
        rows.push_back(rowString(0));
        if (viewer().page.pageEnd >= viewer().document.fileSize)
            break;
        lineDown();
        loadPageUnlessCurrent();
    }
    return rows;
}

// Whether a stored row ends inside a UTF-8 sequence, where the byte rule splits a character.
bool endsInsideACharacter(const std::string& row)
{
    for (size_t back = 1; back <= 3 && back <= row.size(); ++back) {
        const auto b = static_cast<unsigned char>(row[row.size() - back]);
        if (b >= 0xC0)
            return back < (b >= 0xF0 ? 4u : b >= 0xE0 ? 3u : 2u);
        if (b < 0x80)
            return false;
    }
    return false;
}

// The same random text as UTF-8 and as UTF-16LE with lineLimit 16: the same rows going down,
// wherever the byte rule does not split a character; the same rows met going up.
TEST_F(Utf16Page, AgreesWithTheUtf8PageRuleOnRandomText)
{
    uint32_t seed = 5;
    int compared = 0;
    for (int round = 0; round < 200; ++round) {
        const std::u16string text = randomUtf16Text(seed, 1 + seed % 150);
        freshState();
        showFile(temp.write("utf8.log", utf8Of(text)));
        readAs(TextEncoding::Utf8);
        viewer().layout.lineLimit = 16;
        viewer().layout.rowCount = 1;
        const std::vector<std::string> utf8Rows = rowsDown();
        bool split = false;
        for (const std::string& row : utf8Rows)
            split = split || (row.size() == 15 && endsInsideACharacter(row)) || row.size() > 15;
        if (split)
            continue;
        ++compared;
        freshState();
        showFile(temp.write("utf16.log", utf16Bytes(text)));
        readAs(TextEncoding::Utf16Le);
        viewer().layout.lineLimit = 16;
        viewer().layout.rowCount = 1;
        SCOPED_TRACE(testing::Message() << "round " << round);
        EXPECT_EQ(rowsDown(), utf8Rows);
        for (int guard = 0; guard < 2000 && viewer().page.pageStart > 0; ++guard) {
            lineUp();
            loadPageUnlessCurrent();
            EXPECT_EQ(viewer().page.pageStart % 2, 0u);
        }
    }
    EXPECT_GT(compared, 60) << "enough rounds without a split character";
}

} // namespace
