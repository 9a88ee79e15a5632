// The filter view against a brute-force reference: over random files, line limits, page heights,
// search texts, both modes and both views, every filtered page after every random move must be
// exactly a run of the rows the normal page's loader and matcher keep, in file order, at the
// place the move asks for, with "no more rows match" said only at the ends. Reads are made
// small so that block edges fall everywhere, and so are the chunks of the scan pool; a log dense
// with CR LF and lone CRs puts one at every read edge of the gathering and of the whole export
// (Ctrl+Enter).
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "paging/page_loader.h"
#include "search/filter_running.h"
#include "search/filter_scan.h"
#include "search/filter_view.h"
#include "search/matcher.h"
#include "search/export_file.h"
#include "search/matching.h"
#include "search/page_rows.h"
#include "search/scan_workers.h"
#include "search/whole_export.h"
#include "state/status_note.h"
#include "support/fixture.h"
#include "support/utf16_text.h"

using rows_test::setSearch;

namespace
{

struct ReferenceRow {
    FileOffset start;
    std::string stored;
};

void gatherAll()
{
    for (int slices = 0; filterGathering() && slices < 100000; ++slices)
        runFilterSlice();
    ASSERT_FALSE(filterGathering());
}

class FilterTest : public ViewerTest
{
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startScanWorkers(4)); }

    // Every row the normal page shows from the file's start, one page load of one row each,
    // and the ones the view keeps by the matcher of the page colours.
    static std::vector<ReferenceRow> referenceRows(FilterView view)
    {
        ViewerState& s = viewer();
        const FilterView shown = s.filter.view;
        const int32_t rowCount = s.layout.rowCount;
        s.filter.view = FilterView::Off;
        s.layout.rowCount = 1;
        std::vector<ReferenceRow> kept;
        for (FileOffset at = 0; at < s.document.fileSize;) {
            s.page.pageStart = at;
            s.page.loadMode = LoadMode::Reload;
            loadPage();
            const bool matches = rowMatchesSearch(0);
            if (searchLength() == 0 || matches == (view == FilterView::Matching))
                kept.push_back(
                    {at, std::string(s.page.rowText[0], static_cast<size_t>(storedLength(0)))});
            if (s.page.hitEnd)
                break;
            at = s.page.secondRowStart;
        }
        s.filter.view = shown;
        s.layout.rowCount = rowCount;
        s.page.pageStart = 0;
        return kept;
    }

    // The page shows reference rows first..first + n - 1, as stored by the loader.
    static void expectPage(const std::vector<ReferenceRow>& reference, size_t first, size_t n)
    {
        ViewerState& s = viewer();
        ASSERT_EQ(static_cast<size_t>(s.filter.rowsFound), n);
        s.page.loadMode = LoadMode::Reload;
        loadPage();
        for (size_t k = 0; k < n; ++k) {
            SCOPED_TRACE("row " + std::to_string(k));
            ASSERT_EQ(s.filter.rowStarts[k], reference[first + k].start);
            EXPECT_EQ(std::string(s.page.rowText[k],
                                  static_cast<size_t>(storedLength(static_cast<int32_t>(k)))),
                      reference[first + k].stored);
        }
    }
};

// A random log: short and long lines, CR LF and lone CRs, tabs, the letters of the texts.
std::string randomLog(std::mt19937& random)
{
    static const char Alphabet[] = "aabbxAB \t\r";
    std::string text;
    const int lines = static_cast<int>(random() % 60);
    for (int line = 0; line < lines; ++line) {
        const int length =
            random() % 8 == 0 ? static_cast<int>(random() % 260) : static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k)
            text += Alphabet[random() % (sizeof Alphabet - 1)];
        text += random() % 6 == 0 ? "\r\n" : "\n";
    }
    if (random() % 3 == 0)
        text += "ab tail without a line end";
    return text;
}

// A fresh state, the file of the last round closed, and the next random log.
std::string freshRandomLog(std::mt19937& random)
{
    if (viewer().document.file != nullptr)
        std::fclose(viewer().document.file);
    viewer().document.file = nullptr;
    resetViewerState();
    return randomLog(random);
}

// The log as a UTF-16 file with its mark, each x a wide 東 (3 bytes of UTF-8 in a row).
std::string asUtf16(const std::string& text, bool bigEndian)
{
    std::u16string units;
    for (const char c : text)
        units += c == 'x' ? u'\u6771' : static_cast<char16_t>(static_cast<unsigned char>(c));
    return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + utf16Bytes(units, bigEndian);
}

// A search text with each x as 東 in UTF-8, for the UTF-16 rounds.
std::string withTokyo(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += c == 'x' ? std::string("\xE6\x9D\xB1") : std::string(1, c);
    return out;
}

enum class Move { Down, Up, PageDown, PageUp, Start, End };

} // namespace

TEST_F(FilterTest, EveryPageAfterEveryMoveIsARunOfTheReferenceRows)
{
    std::mt19937 random(20);
    // The last three are regular expressions, two without a literal the skip could look for.
    const char* const texts[] = {"ab", "a", "b", "xa", "", "AB", "b a", "a\\s*b", "a|x", "^$"};
    constexpr size_t FirstRegex = 7;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ViewerState& s = viewer();
        // Every third round is a UTF-16 log, little- and big-endian in turn, whose rows the
        // loader and the filter read in code units.
        const bool utf16 = round % 3 == 2;
        const bool bigEndian = round % 6 == 5;
        const std::string log = freshRandomLog(random);
        showFile(temp.write("random.log", utf16 ? asUtf16(log, bigEndian) : log));
        if (utf16) {
            s.document.encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
            s.document.utf8 = true;
        }
        s.layout.lineLimit = 32 + static_cast<int32_t>(random() % 80);
        s.layout.rowCount = 1 + static_cast<int32_t>(random() % 9);
        s.layout.columnCount = 80;
        s.search.anyCase = random() % 2 == 0;
        const size_t text = random() % (sizeof texts / sizeof texts[0]);
        s.search.regex = text >= FirstRegex;
        setSearch(utf16 ? withTokyo(texts[text]) : texts[text]);
        const int32_t reads[] = {1, 300, 0}; // the least, a few rows, the reads of the program
        s.filter.readBytes = reads[random() % 3];
        // The skip on the pool, in chunks down to a byte, or none; with tails too short for
        // some lines, whose rest the gathering then walks itself.
        const FileOffset skipChunks[] = {0, 1, 7, 64};
        const FileOffset tails[] = {0, 3, 40};
        s.filter.skip.chunkBytes = skipChunks[round % 4];
        s.filter.skip.tailBytes = tails[random() % 3];
        SCOPED_TRACE("skip chunks of " + std::to_string(s.filter.skip.chunkBytes) + ", tails of " +
                     std::to_string(s.filter.skip.tailBytes));
        const FilterView view = random() % 2 == 0 ? FilterView::Matching : FilterView::Opposite;
        const std::vector<ReferenceRow> reference = referenceRows(view);
        const size_t rows = static_cast<size_t>(s.layout.rowCount);
        const size_t n = std::min(rows, reference.size());
        const size_t last = reference.size() - n;

        s.input.shiftDown = view == FilterView::Opposite;
        onFilterKeyDown();
        onFilterKeyUp();
        s.input.shiftDown = false;
        gatherAll();
        size_t first = 0;
        expectPage(reference, first, n);
        for (int step = 0; step < 25; ++step) {
            const auto move = static_cast<Move>(random() % 6);
            SCOPED_TRACE("step " + std::to_string(step) + " move " +
                         std::to_string(static_cast<int>(move)));
            clearStatusNote();
            const size_t before = first;
            switch (move) {
            case Move::Down:
                viewLineDown();
                first = std::min(first + 1, last);
                break;
            case Move::Up:
                viewLineUp();
                first = first > 0 ? first - 1 : 0;
                break;
            case Move::PageDown:
                viewPageDown();
                first = std::min(first + rows, last);
                break;
            case Move::PageUp:
                viewPageUp();
                first = first > rows ? first - rows : 0;
                break;
            case Move::Start:
                viewGoToStart();
                first = 0;
                break;
            case Move::End:
                viewGoToEnd();
                first = last;
                break;
            }
            gatherAll();
            expectPage(reference, first, n);
            // The page stopped short of the move at an end: said once the scan reached it.
            const bool stoppedBelow = (move == Move::Down && before == last) ||
                                      (move == Move::PageDown && before + rows > last);
            const bool stoppedAbove =
                (move == Move::Up && before == 0) || (move == Move::PageUp && before < rows);
            const std::string note = statusNote();
            EXPECT_EQ(note == NoMoreBelowNote, stoppedBelow);
            EXPECT_EQ(note == NoMoreAboveNote, stoppedAbove);
        }
    }
}

namespace
{

// Every kind of line after every kind of line end: empty lines, short ones with and without an
// "a", and ones of exactly a row's 31 bytes (a cut right before the line end takes it along),
// each ended by LF, CR LF and a lone CR in turn.
std::string lineEndsLog()
{
    const std::string lines[] = {
        "", "a", "ab", "b", std::string(31, 'a'), "ba", std::string(31, 'b')};
    std::string text;
    for (const char* end : {"\r\n", "\r", "\n", "\r"})
        for (const std::string& line : lines)
            text += line + end;
    return text;
}

struct EdgeCase {
    const char* name;
    const char* text;
    bool regex;
    FilterView view;
};

// `^$` keeps the empty rows only: a row the loader does not store, such as one made of the LF
// of a CR LF read as a lone CR and an LF, would show among them.
const EdgeCase EdgeCases[] = {
    {"rows with an a", "a", false, FilterView::Matching},
    {"rows without an a", "a", false, FilterView::Opposite},
    {"empty rows", "^$", true, FilterView::Matching},
};

} // namespace

// The view's rows, a page at a time down from the start and then up from the end, are the
// expected ones, each way; the view is switched on first and off after.
void expectEveryPage(const std::vector<FileOffset>& expected, FilterView view)
{
    ViewerState& s = viewer();
    s.input.shiftDown = view == FilterView::Opposite;
    onFilterKeyDown();
    onFilterKeyUp();
    s.input.shiftDown = false;
    gatherAll();
    clearStatusNote();
    std::vector<FileOffset> down;
    std::vector<FileOffset> up;
    for (size_t page = 0; page <= expected.size(); ++page) {
        for (int32_t k = 0; k < s.filter.rowsFound; ++k)
            if (down.empty() || s.filter.rowStarts[k] > down.back())
                down.push_back(s.filter.rowStarts[k]);
        if (std::string(statusNote()) == NoMoreBelowNote)
            break;
        viewPageDown();
        gatherAll();
    }
    EXPECT_EQ(down, expected) << "going down";
    viewGoToEnd();
    gatherAll();
    clearStatusNote();
    for (size_t page = 0; page <= expected.size(); ++page) {
        for (int32_t k = s.filter.rowsFound - 1; k >= 0; --k)
            if (up.empty() || s.filter.rowStarts[k] < up.front())
                up.insert(up.begin(), s.filter.rowStarts[k]);
        if (std::string(statusNote()) == NoMoreAboveNote)
            break;
        viewPageUp();
        gatherAll();
    }
    EXPECT_EQ(up, expected) << "going up";
    s.input.shiftDown = view == FilterView::Opposite;
    onFilterKeyDown();
    onFilterKeyUp();
    s.input.shiftDown = false;
    ASSERT_EQ(s.filter.view, FilterView::Off);
}

TEST_F(FilterTest, ALineEndAtEveryReadEdgeKeepsTheLoadersRows)
{
    const std::string log = lineEndsLog();
    // For the program's own reads, which start at 4 KiB edges before the rows they look for.
    const std::string longLog = [&log] {
        std::string copies;
        while (copies.size() < (20u << 10))
            copies += log;
        return copies;
    }();
    for (const EdgeCase& c : EdgeCases) {
        for (const std::string* text : {&log, &longLog}) {
            resetViewerState();
            ViewerState& s = viewer();
            showFile(temp.write("edges.log", *text));
            s.layout.lineLimit = 32;
            s.layout.rowCount = 3;
            s.layout.columnCount = 80;
            s.search.regex = c.regex;
            setSearch(c.text);
            std::vector<FileOffset> expected;
            for (const ReferenceRow& row : referenceRows(c.view))
                expected.push_back(row.start);
            ASSERT_GT(expected.size(), 2u) << c.name;
            if (text == &longLog) {
                SCOPED_TRACE(std::string(c.name) + ", the program's reads");
                expectEveryPage(expected, c.view);
                continue;
            }
            // Every read size from the least (two rows) to the whole log puts the first
            // read's edge at every byte, and the later reads' edges after each row they stop
            // at.
            for (int32_t reads = 64; reads <= static_cast<int32_t>(log.size()); ++reads) {
                SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(reads));
                s.filter.readBytes = reads;
                expectEveryPage(expected, c.view);
            }
            // On the scan pool every line end meets a chunk's edge and a tail's end.
            s.filter.readBytes = 64;
            for (const FileOffset chunkBytes : {1, 2, 7, 64})
                for (const FileOffset tailBytes : {0, 1, 5}) {
                    SCOPED_TRACE(std::string(c.name) + ", chunks of " + std::to_string(chunkBytes) +
                                 ", tails of " + std::to_string(tailBytes));
                    s.filter.skip.chunkBytes = chunkBytes;
                    s.filter.skip.tailBytes = tailBytes;
                    expectEveryPage(expected, c.view);
                }
        }
    }
}

// Ctrl+Enter over the same log with every read size: the export file holds exactly the
// stored bytes of the rows the loader keeps, each ending in CR LF, after the header.
TEST_F(FilterTest, TheWholeExportWithALineEndAtEveryReadEdgeWritesTheLoadersRows)
{
    const std::string log = lineEndsLog();
    for (const EdgeCase& c : EdgeCases) {
        resetViewerState();
        ViewerState& s = viewer();
        const std::filesystem::path file = temp.write("edges.log", log);
        showFile(file);
        makeExportPath();
        s.layout.lineLimit = 32;
        s.layout.columnCount = 80;
        s.search.regex = c.regex;
        setSearch(c.text);
        std::string expected;
        for (const ReferenceRow& row : referenceRows(c.view))
            expected += row.stored + "\r\n";
        s.filter.view = c.view;
        for (int32_t reads = 64; reads <= static_cast<int32_t>(log.size()); ++reads) {
            SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(reads));
            const std::filesystem::path exported = temp.path() / "Tavrune.txt";
            std::filesystem::remove(exported);
            s.search.exportHeaderWritten = false;
            s.filter.wholeExport.readBytes = reads;
            onWholeExportKey();
            for (int slices = 0; wholeExportRunning() && slices < 100000; ++slices)
                runWholeExportSlice();
            ASSERT_FALSE(wholeExportRunning());
            const std::string written = TempFolder::read(exported);
            const size_t headerEnd = written.find("]\r\n\r\n");
            ASSERT_NE(headerEnd, std::string::npos) << written;
            EXPECT_EQ(written.substr(headerEnd + 5), expected);
        }
        if (s.filter.wholeExport.out != nullptr)
            std::fclose(s.filter.wholeExport.out);
    }
}

// Ctrl+Enter writes the rows the view keeps, as the loader stores them (control bytes as
// blanks, each row ending in the text file's CR LF), alone and on the pool in chunks down to a
// byte, so that every line end and every long line meets a chunk's edge; past the header's
// line the files are the same byte for byte.
TEST_F(FilterTest, CtrlEnterWritesTheKeptRowsInEveryChunking)
{
    std::mt19937 random(31);
    const char* const texts[] = {"ab", "a", "b", "xa", "", "AB", "b a", "a\\s*b", "^b"};
    const FileOffset chunkings[] = {0, 1, 7, 64, 4096};
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        showFile(temp.write("random.log", freshRandomLog(random)));
        ViewerState& s = viewer();
        makeExportPath();
        s.layout.lineLimit = 32 + static_cast<int32_t>(random() % 80);
        s.search.anyCase = random() % 2 == 0;
        const size_t text = random() % (sizeof texts / sizeof texts[0]);
        s.search.regex = text >= 7;
        setSearch(texts[text]);
        const FilterView view = random() % 2 == 0 ? FilterView::Matching : FilterView::Opposite;
        std::string expected;
        for (const ReferenceRow& row : referenceRows(view)) {
            for (const char c : row.stored)
                expected += static_cast<unsigned char>(c) <= 0x1F ? ' ' : c;
            expected += "\r\n";
        }
        s.filter.view = view;
        std::string alone;
        for (const FileOffset chunkBytes : chunkings) {
            SCOPED_TRACE("chunks of " + std::to_string(chunkBytes));
            std::filesystem::remove(temp.path() / "Tavrune.txt");
            s.search.exportHeaderWritten = false;
            s.filter.wholeExport.chunks.chunkBytes = chunkBytes;
            onWholeExportKey();
            for (int slices = 0; wholeExportRunning() && slices < 100000; ++slices)
                runWholeExportSlice();
            ASSERT_FALSE(wholeExportRunning());
            const std::string file = TempFolder::read(temp.path() / "Tavrune.txt");
            const std::string written = file.substr(file.find('\n') + 1); // past the header
            ASSERT_GE(written.size(), expected.size());
            EXPECT_EQ(written.substr(written.size() - expected.size()), expected);
            if (chunkBytes == 0)
                alone = written;
            EXPECT_EQ(written, alone);
        }
    }
}
