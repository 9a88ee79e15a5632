// The find through the whole file over small fixture files: where forward and backward finds
// land by the page loader's rows (pieces of lineLimit - 1 bytes, stored up to a CR or LF,
// control bytes as blanks), each case run with full reads and with the smallest reads, so
// that block edges fall everywhere, and on the scan pool's workers in chunks down to a byte,
// so that chunk edges fall everywhere too.
#include <string>
#include <vector>

#include "paging/paging_fixture.h"
#include "search/find_progress.h"
#include "search/find_running.h"
#include "search/matching.h"
#include "search/page_rows.h"
#include "search/scan_workers.h"
#include "state/status_note.h"
#include "support/fixture.h"
#include "support/numbered_lines.h"
#include "support/row_model.h"
#include "support/utf16_text.h"

using paging_test::Base;
using rows_test::setSearch;

namespace
{

constexpr int64_t NotFound = -1;
constexpr int32_t SmallestReads = 0; // raised to the least the find allows
constexpr FileOffset SingleScan = 0; // no chunks: the find reads in the message loop alone

// How a case is scanned: the reads of the single scan, or the chunks of the workers.
struct ScanWay {
    int32_t readBytes;
    FileOffset chunkBytes;
};
constexpr ScanWay ScanWays[] = {
    {FindBufferBytes, SingleScan}, {SmallestReads, SingleScan},
    {FindBufferBytes, 1},          {FindBufferBytes, 7},
    {FindBufferBytes, 64},         {FindBufferBytes, ScanChunkBytesMost}};
constexpr FindDirection Forward = FindDirection::Forward;
constexpr FindDirection Backward = FindDirection::Backward;

class FindTest : public ViewerTest
{
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startScanWorkers(4)); }

    // A fresh state for the next case; the file of the last one is closed first, so cases do
    // not pile up open files (the Windows runtime allows only a few hundred).
    static void freshState()
    {
        if (viewer().document.file != nullptr)
            std::fclose(viewer().document.file);
        resetViewerState();
    }

    // Runs a find from pageStart to its end; the row it landed on, or NotFound.
    int64_t find(FindDirection direction, FileOffset pageStart, int32_t readBytes,
                 FileOffset chunkBytes = SingleScan)
    {
        ViewerState& s = viewer();
        s.page.pageStart = pageStart;
        s.find.chunks.chunkBytes = chunkBytes;
        clearStatusNote();
        startFind(direction);
        if (readBytes != FindBufferBytes)
            s.find.readBytes = readBytes;
        EXPECT_EQ(s.find.chunks.running, chunkBytes != SingleScan && findRunning());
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

    // Finds both ways from pageStart, in every ScanWay, and expects each to land where the
    // loader's own rows say (landingByTheLoader).
    void expectAgreement(int round, FileOffset pageStart);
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

// A row as the page loader stores it: where it starts and whether it holds the search text.
struct LoadedRow {
    FileOffset start;
    bool matches;
};

// The rows the loader stores walking down from `from` to the end of the file, one row a page.
std::vector<LoadedRow> loaderRows(FileOffset from)
{
    ViewerState& s = viewer();
    const int32_t rowCount = s.layout.rowCount;
    s.layout.rowCount = 1;
    std::vector<LoadedRow> rows;
    FileOffset pos = from;
    for (int guard = 0; guard < 100000; ++guard) {
        paging_test::loadAt(pos);
        rows.push_back({pos, rowMatchesSearch(0)});
        if (s.page.hitEnd)
            break;
        pos = s.page.secondRowStart;
    }
    s.layout.rowCount = rowCount;
    return rows;
}

// Where a find should land by the loader's own rows: forward, the first matching row after
// the page's first; backward, the last matching row that starts before the page, counting
// rows from the top of the file.
int64_t landingByTheLoader(FindDirection direction, FileOffset pageStart)
{
    if (direction == Forward) {
        const std::vector<LoadedRow> rows = loaderRows(pageStart);
        for (size_t k = 1; k < rows.size(); ++k)
            if (rows[k].matches)
                return static_cast<int64_t>(rows[k].start);
        return NotFound;
    }
    int64_t last = NotFound;
    for (const LoadedRow& row : loaderRows(0))
        if (row.start < pageStart && row.matches)
            last = static_cast<int64_t>(row.start);
    return last;
}

// The starts of the rows the loader stores from the top, for comparison with the model.
std::vector<uint64_t> loaderRowStarts()
{
    std::vector<uint64_t> starts;
    for (const LoadedRow& row : loaderRows(0))
        starts.push_back(row.start);
    return starts;
}

// Bytes drawn from a few that matter to the rows: letters of the texts, blanks, tabs, NULs,
// CRs and LFs; with sparse line ends, lines run longer than a small lineLimit and a read.
std::string randomBytes(uint32_t& seed, size_t length, bool sparseLineEnds)
{
    static const char pool[] = {'a', 'b', 'a', 'b', 'x', ' ', '\t', '\0', '\r', '\n', 'a', 'b'};
    std::string bytes;
    for (size_t k = 0; k < length; ++k) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t r = seed >> 8;
        if (sparseLineEnds)
            bytes += r % 97 == 0 ? '\n' : r % 89 == 0 ? '\r' : pool[r / 97 % 8];
        else
            bytes += pool[r % sizeof pool];
    }
    return bytes;
}

// Bytes of a file that is UTF-8 or not, drawn from pieces that matter to the four modes:
// both cases of ASCII letters, the Kelvin sign (a three-byte form of k), e acute and its
// capital (two bytes each), a lone lead byte, blanks, tabs, NULs, CRs and LFs.
std::string randomPieces(uint32_t& seed, size_t count)
{
    static const char* const pieces[] = {
        "a",  "b",        "A",        "B",    "k", "K", "\xE2\x84\xAA", " ", "\t", "\r",
        "\n", "\xC3\xA9", "\xC3\x89", "\xC3", "x", "ab"};
    std::string bytes;
    for (size_t k = 0; k < count; ++k) {
        seed = seed * 1664525u + 1013904223u;
        bytes += pieces[(seed >> 8) % (sizeof pieces / sizeof pieces[0])];
        if ((seed >> 20) % 7 == 0)
            bytes += '\0';
    }
    return bytes;
}

void FindTest::expectAgreement(int round, FileOffset pageStart)
{
    for (FindDirection direction : {Forward, Backward}) {
        const int64_t expected = landingByTheLoader(direction, pageStart);
        for (const ScanWay way : ScanWays) {
            SCOPED_TRACE(testing::Message()
                         << "round " << round << (direction == Forward ? " forward" : " backward")
                         << " from " << pageStart
                         << (way.readBytes == SmallestReads ? ", small reads" : "")
                         << ", chunks of " << way.chunkBytes);
            EXPECT_EQ(find(direction, pageStart, way.readBytes, way.chunkBytes), expected);
        }
    }
}

} // namespace

// Texts whose forms differ in length, for the agreement in every mode and in UTF-16.
static const char* const ModeTexts[] = {"ab",
                                        "A",
                                        "\xC3\xA9"
                                        "b",
                                        "K",
                                        "a k",
                                        "\xC3\x89",
                                        "b\xC3\xA9"};
constexpr int ModeTextCount = sizeof ModeTexts / sizeof ModeTexts[0];

// The same agreement in the four modes: exact and any case, over a file shown as UTF-8 and
// one that is not, with texts whose forms differ in length.
TEST_F(FindTest, AgreesWithTheLoaderInEveryMode)
{
    uint32_t seed = 11;
    for (int round = 0; round < 400; ++round) {
        freshState();
        viewer().layout.lineLimit = round % 2 == 0 ? 32 : 40;
        const std::string bytes = randomPieces(seed, 1 + seed % 200);
        showFile(temp.write("random.log", bytes));
        viewer().document.utf8 = round % 4 >= 2;
        viewer().search.anyCase = round % 4 == 1 || round % 4 == 3;
        setSearch(ModeTexts[round % ModeTextCount]);
        expectAgreement(round, static_cast<FileOffset>(seed % (bytes.size() + 1)));
    }
}

// Texts for the UTF-16 rounds: those of every mode, a character past the basic plane, U+FFFD
// (a row's form of an unpaired surrogate or an odd last byte), and patterns for the rounds of
// regular expressions, with anchors at the rows' ends.
static const char* const Utf16Texts[] = {"\xF0\x9F\x98\x80"
                                         "b",
                                         "\xEF\xBF\xBD",
                                         "^a",
                                         "b$",
                                         "a.b",
                                         "ab"};
constexpr int Utf16TextCount = sizeof Utf16Texts / sizeof Utf16Texts[0];

// Random pieces as UTF-16 units (the lone lead byte left out), with surrogate pairs and
// unpaired surrogates among them; with sparse line ends most LFs and CRs are left out, so
// lines run over many rows and chunks.
std::u16string randomUnits(uint32_t& seed, size_t count, bool sparseLineEnds)
{
    std::u16string units;
    const std::string pieces = randomPieces(seed, count);
    for (size_t k = 0; k < pieces.size();) {
        const auto* at = reinterpret_cast<const unsigned char*>(pieces.data() + k);
        const DecodedCharacter c = decodeUtf8(at, static_cast<int32_t>(pieces.size() - k));
        k += static_cast<size_t>(c.bytes);
        seed = seed * 1664525u + 1013904223u;
        const uint32_t r = seed >> 8;
        if (!c.valid || (sparseLineEnds && (c.code == '\n' || c.code == '\r') && r % 8 != 0))
            continue;
        units += static_cast<char16_t>(c.code);
        if (r % 23 == 0)
            units += u"\U0001F600";
        else if (r % 41 == 0)
            units += r % 2 == 0 ? u'\xD83D' : u'\xDE00';
    }
    return units;
}

// The same agreement over UTF-16 files: random pieces as UTF-16LE or BE, some after a mark,
// some with an odd last byte, found in their UTF-8 form row by row (exact, any case and
// regular expressions), from a page start aligned to a unit; the pool's chunks are whole
// units (1 and 7 bytes run as 2 and 6), so every line end and surrogate pair meets an edge.
TEST_F(FindTest, AgreesWithTheLoaderInUtf16Files)
{
    uint32_t seed = 13;
    for (int round = 0; round < 360; ++round) {
        freshState();
        viewer().layout.lineLimit = round % 2 == 0 ? 32 : 40;
        std::u16string units = round % 5 == 0 ? u"\uFEFF" : u"";
        units += randomUnits(seed, 1 + seed % 200, round % 4 == 2);
        const bool bigEndian = round % 3 == 1;
        const std::string bytes = utf16Bytes(units, bigEndian) + (round % 7 == 3 ? "a" : "");
        showFile(temp.write("random.log", bytes));
        viewer().document.encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
        viewer().document.utf8 = true;
        viewer().search.anyCase = round % 6 == 1 || round % 6 == 4;
        viewer().search.regex = round % 6 >= 3;
        setSearch(round % 3 == 0 ? Utf16Texts[round / 6 % Utf16TextCount]
                                 : ModeTexts[round % ModeTextCount]);
        expectAgreement(round, static_cast<FileOffset>(seed % (bytes.size() + 1)) & ~1ull);
    }
}

// A UTF-16 file many reads and chunks long, with a mark and a line of dots: finds both ways,
// exact (the needle) and any case (every row asked), cross the reads' and the chunks' edges
// and land on the loader's rows.
TEST_F(FindTest, Utf16FindsCrossManyReads)
{
    std::u16string text = u"\uFEFF";
    for (int k = 0; k < 4000; ++k) {
        const std::string number = std::to_string(10000 + k);
        text += u"line " + std::u16string(number.begin(), number.end());
        text += k == 7 || k == 3990 ? u" \u6771 mark\r\n" : u" ok\r\n";
        if (k == 2000)
            text += std::u16string(100, u'.') + u"\r\n";
    }
    showFile(temp.write("many.log", utf16Bytes(text)));
    viewer().document.encoding = TextEncoding::Utf16Le;
    viewer().document.utf8 = true;
    setSearch("\xE6\x9D\xB1 mark");
    // Lines of 15 units (30 bytes) after the mark's 2, 8 bytes longer for the marked two, and
    // the line of dots (102 units) after line 2000.
    const FileOffset seventh = 2 + 7 * 30;
    const FileOffset last = 2 + 3990 * 30 + 8 + 204;
    // Chunks of 64 bytes: about 1900 of them, each line and the line of dots across edges.
    constexpr ScanWay ways[] = {{FindBufferBytes, SingleScan},
                                {SmallestReads, SingleScan},
                                {FindBufferBytes, 64},
                                {FindBufferBytes, ScanChunkBytesMost}};
    for (const bool anyCase : {false, true}) {
        viewer().search.anyCase = anyCase;
        for (const ScanWay way : ways) {
            SCOPED_TRACE(testing::Message() << "reads of " << way.readBytes << ", chunks of "
                                            << way.chunkBytes << (anyCase ? ", any case" : ""));
            const int32_t reads = way.readBytes;
            const FileOffset chunks = way.chunkBytes;
            EXPECT_EQ(find(Forward, 0, reads, chunks), static_cast<int64_t>(seventh));
            EXPECT_EQ(find(Forward, seventh, reads, chunks), static_cast<int64_t>(last));
            EXPECT_EQ(find(Backward, viewer().document.fileSize - 30, reads, chunks),
                      static_cast<int64_t>(last));
            EXPECT_EQ(find(Backward, last, reads, chunks), static_cast<int64_t>(seventh));
            EXPECT_EQ(find(Backward, seventh, reads, chunks), NotFound);
        }
    }
}

// A UTF-16 line of 3 MB, longer than two of the pool's chunks, with its hit near its end: a
// chunk without a line start takes the row start at its start from the chunks before it, and
// its reads stay within a worker's buffer.
TEST_F(FindTest, Utf16FindsInALineLongerThanChunks)
{
    std::u16string line(1500000, u'.');
    line.replace(1400000, 3, u"abc");
    showFile(temp.write("long.log", utf16Bytes(u"head\n" + line + u"\ntail\n")));
    viewer().document.encoding = TextEncoding::Utf16Le;
    viewer().document.utf8 = true;
    setSearch("abc");
    // The line starts at byte 10; its rows of 4095 units start 8190 bytes apart, and the hit's
    // unit 1400000 of the line lies in row 341.
    const int64_t hitRow = 10 + 341 * 8190;
    const FileOffset tail = 10 + 2 * 1500000 + 2;
    for (const bool anyCase : {false, true}) {
        viewer().search.anyCase = anyCase;
        for (const FileOffset chunks : {SingleScan, ScanChunkBytesMost}) {
            SCOPED_TRACE(testing::Message()
                         << "chunks of " << chunks << (anyCase ? ", any case" : ""));
            EXPECT_EQ(find(Forward, 0, FindBufferBytes, chunks), hitRow);
            EXPECT_EQ(find(Backward, tail, FindBufferBytes, chunks), hitRow);
        }
    }
}

// The find and the page loader agree on every row of random files: the row a find lands on
// is the one the loader stores and colours, and no matching row is passed over.
TEST_F(FindTest, AgreesWithTheLoaderOnRandomFiles)
{
    const char* const texts[] = {"ab", "a b", "bab", "x", "b a"};
    uint32_t seed = 7;
    for (int round = 0; round < 600; ++round) {
        freshState();
        viewer().layout.lineLimit = round % 2 == 0 ? 32 : 40;
        const std::string bytes = randomBytes(seed, 1 + seed % 400, round % 3 == 0);
        showFile(temp.write("random.log", bytes));
        setSearch(texts[round % 5]);
        const auto rowBytes = static_cast<uint64_t>(viewer().layout.lineLimit - 1);
        EXPECT_EQ(loaderRowStarts(), modelRowStarts(bytes, rowBytes)) << "round " << round;
        expectAgreement(round, static_cast<FileOffset>(seed % (bytes.size() + 1)));
    }
}

// The same agreement for regular expressions: the rows a find lands on are the rows the
// loader colours, with anchors and word edges at the rows' ends (pieces of long lines too),
// patterns with a required literal and without, and ones whose matches are empty.
TEST_F(FindTest, AgreesWithTheLoaderForRegularExpressions)
{
    const char* const patterns[] = {"ab",    "^ab",     "b$",   "\\bab\\b",  "a|ab",
                                    "a\\sb", "x[ab]+x", "^$",   "^a*$",      "(ab)+",
                                    "a.b",   "bab|x",   "^\\S", "\\w\\w\\w", "k"};
    uint32_t seed = 5;
    for (int round = 0; round < 600; ++round) {
        freshState();
        viewer().layout.lineLimit = round % 2 == 0 ? 32 : 40;
        const std::string bytes = round % 2 == 0 ? randomBytes(seed, 1 + seed % 400, round % 3 == 0)
                                                 : randomPieces(seed, 1 + seed % 200);
        showFile(temp.write("random.log", bytes));
        viewer().document.utf8 = round % 4 == 1;
        viewer().search.anyCase = round % 4 == 3;
        viewer().search.regex = true;
        setSearch(patterns[round % 15]);
        expectAgreement(round, static_cast<FileOffset>(seed % (bytes.size() + 1)));
    }
}

// A text that is not a valid expression starts no find and shows no note: the regex mark
// says where it goes wrong.
TEST_F(FindTest, AnInvalidExpressionStartsNoFind)
{
    showFile(temp.write("rows.log", "a(b\n"));
    viewer().search.regex = true;
    setSearch("a(b");
    clearStatusNote();
    startFind(Forward);
    EXPECT_FALSE(findRunning());
    EXPECT_STREQ(statusNote(), "");
}

// A lone CR and a CR LF at every place of a file with lineLimit 32, so that they meet every
// edge of the smallest reads and every place of a row piece, lineLimit - 1 included: the
// loader's rows are the model's, and finds both ways land where the loader's rows say.
TEST_F(FindTest, AgreesWithTheLoaderAroundEveryLineEnd)
{
    std::string base;
    for (int k = 0; k < 150; ++k)
        base += k % 7 == 3 ? 'b' : 'a';
    for (const char* end : {"\r", "\r\n", "\r\r\n"}) {
        for (size_t at = 0; at <= base.size(); ++at) {
            freshState();
            viewer().layout.lineLimit = 32;
            const std::string bytes = base.substr(0, at) + end + base.substr(at) + "\n";
            showFile(temp.write("edges.log", bytes));
            setSearch("ab");
            SCOPED_TRACE(testing::Message() << "line end "
                                            << (end[1] == '\0'   ? "CR"
                                                : end[1] == '\n' ? "CR LF"
                                                                 : "CR, CR LF")
                                            << " at " << at);
            EXPECT_EQ(loaderRowStarts(), modelRowStarts(bytes, 31));
            for (FileOffset pageStart : {FileOffset{0}, at / 2, FileOffset{at + 1},
                                         static_cast<FileOffset>(bytes.size() - 1)}) {
                for (FindDirection direction : {Forward, Backward}) {
                    const int64_t expected = landingByTheLoader(direction, pageStart);
                    EXPECT_EQ(find(direction, pageStart, SmallestReads), expected)
                        << (direction == Forward ? "forward" : "backward") << " from " << pageStart;
                }
            }
        }
    }
}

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
        {"backward: the row above reaches into the page", longLine(75), 32, "abc", 70, Backward,
         62},
        {"CR LF lines", "one\r\ntwo abc\r\nthree\r\n", 4096, "abc", 0, Forward, 5},
        {"a CR is no blank", "one\r\ntwo abc\r\n", 4096, "abc ", 0, Forward, NotFound},
        {"text after a lone CR is a line of its own", "zzz\npq\rabc\nnext abc\n", 4096, "abc", 0,
         Forward, 7},
        {"a progress line's last state", "start\nprogress 10%\rERROR disk full\n", 4096, "ERROR", 0,
         Forward, 19},
        {"after a lone CR, rows count from it",
         "first\n" + repeated('x', 5) + "\r" + repeated('y', 25) + "abc\n", 32, "abc", 0, Forward,
         12},
        {"a lone CR right after a full row piece", "first\n" + repeated('x', 31) + "\rabc\n", 32,
         "abc", 0, Forward, 38},
        {"a CR-only file, backward", "r0 abc\rr1\rr2 abc\rr3\rr4\r", 4096, "abc", 20, Backward, 10},
        {"a CR-only file, forward", "r0 abc\rr1\rr2 abc\rr3\rr4\r", 4096, "abc", 0, Forward, 10},
        {"a CR at the end of a row piece", repeated('x', 30) + "\r" + "abc\n", 32, "abc", 0,
         Forward, 31},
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
        for (const ScanWay way : ScanWays) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (way.readBytes == SmallestReads ? ", small reads" : "")
                         << ", chunks of " << way.chunkBytes);
            freshState();
            viewer().layout.lineLimit = c.lineLimit;
            showFile(temp.write("case.log", c.bytes));
            setSearch(c.search);
            EXPECT_EQ(find(c.direction, c.pageStart, way.readBytes, way.chunkBytes), c.expected);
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
    // The line starts at 5; row pieces of 31 bytes: the hit at 1505 is in the row at 1493,
    // also when the line crosses many chunks and the hit's row crosses a chunk's edge.
    for (const ScanWay way : ScanWays) {
        SCOPED_TRACE(testing::Message() << "chunks of " << way.chunkBytes);
        EXPECT_EQ(find(Backward, 2006, way.readBytes, way.chunkBytes), 1493);
        EXPECT_EQ(find(Forward, 0, way.readBytes, way.chunkBytes), 1493);
    }
}

TEST_F(FindTest, FindsPast4GiBInASparseFile)
{
    showFile(paging_test::writeBigFile(temp));
    for (const FileOffset chunks : {SingleScan, FileOffset{100}}) {
        setSearch("delta");
        EXPECT_EQ(find(Forward, Base - 200, FindBufferBytes, chunks), Base + 20);
        setSearch("alpha");
        EXPECT_EQ(find(Backward, Base + 31, FindBufferBytes, chunks), Base);
        setSearch("zulu");
        EXPECT_EQ(find(Forward, Base - 200, FindBufferBytes, chunks), NotFound);
    }
}

// A find ended with its chunks in flight: they are cancelled before the next find rewrites
// the matcher they read, the shown file is closed and cut under them, and the next find gives
// its own answers only (run under ThreadSanitizer too).
TEST_F(FindTest, ChunksInFlightAreCancelledBeforeTheNextFind)
{
    const std::filesystem::path big = paging_test::writeBigFile(temp);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        freshState();
        showFile(big);
        setSearch("zulu");
        viewer().find.chunks.chunkBytes = ScanChunkBytesMost;
        viewer().page.pageStart = round % 2 == 0 ? 0 : Base;
        startFind(round % 2 == 0 ? Forward : Backward);
        runFindSlice();
        ASSERT_TRUE(findRunning()) << "gigabytes of zeros take more than a slice";
        endFind();
        const bool cut = round == 7; // the last round, as the file stays cut
        if (cut)
            paging_test::shrinkShownFile(big, Base + 20);
        setSearch(cut ? "alpha" : "delta");
        const FileOffset landing = cut ? Base : Base + 20;
        EXPECT_EQ(find(Forward, Base - 200, FindBufferBytes, 100), landing);
    }
}

TEST_F(FindTest, AnEmptySearchTextSaysThereIsNothingToFind)
{
    showFile(temp.write("a.log", "abc\nabc\n"));
    startFind(Forward);
    EXPECT_FALSE(findRunning());
    EXPECT_STREQ(statusNote(), NothingToFindNote);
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

// In a UTF-8 file columns count characters: 150 two-byte letters before the hit put it in
// column 150, not 300.
TEST_F(FindTest, LandingCountsTheColumnsOfAUtf8Row)
{
    std::string wide;
    for (int k = 0; k < 150; ++k)
        wide += "\xC3\xA9";
    wide += "needle" + repeated('.', 200);
    showFile(temp.write("utf8.log", "top\n" + wide + "\n"));
    viewer().document.utf8 = true;
    setSearch("needle");
    ASSERT_EQ(find(Forward, 0, FindBufferBytes), 4);
    EXPECT_EQ(viewer().layout.columnOffset, 150 - 89 / 3);
}
