// The line count: its rule over blocks against what `wc -l` counts, the count through a file
// in slices with its checkpoints (their doubling included), the lookups of line numbers and
// line starts at checkpoint edges, and a file that grows, shrinks or is opened again.
#include "paging/line_count.h"

#include <filesystem>
#include <string>

#include "paging/line_count_chunks.h"
#include "paging/line_counting.h"
#include "paging/line_numbers.h"
#include "paging/paging_fixture.h"
#include "state/line_ends.h"
#include "support/fixture.h"
#include "support/numbered_lines.h"
#include "support/utf16_text.h"

namespace fs = std::filesystem;
using namespace paging_test;

namespace
{

constexpr FileOffset MiB = FileOffset{1} << 20;

// The count rule against `wc -l`, which counts LF bytes: a last line without an end is a
// line here and not for wc; CR LF is one line end; a lone CR ends a line, as the loader reads
// it, and not for wc; a line longer than lineLimit is one line of several rows.
struct CountCase {
    const char* name;
    std::string bytes;
    uint64_t lineEnds; // what wc -l gives, and one for each lone CR
    uint64_t lines;
};

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int k = 0; k < times; ++k)
        text += piece;
    return text;
}

const CountCase CountCases[] = {
    {"empty file", "", 0, 0},
    {"one line with its end", "alpha\n", 1, 1},
    {"last line without an end", "alpha\nbravo", 1, 2},
    {"only a line end", "\n", 1, 1},
    {"empty lines", "\n\n\n", 3, 3},
    {"CR LF ends", "alpha\r\nbravo\r\n", 2, 2},
    {"lone CR inside a line", "alpha\rbravo\n", 2, 2},
    {"lone CR at the end", "alpha\r", 1, 1},
    {"classic Mac ends", repeated("ab\r", 700), 700, 700},
    {"CR CR LF", "a\r\r\nb", 2, 3},
    {"CR LF across the lanes", repeated("abcdefghijklmno\r\n", 300), 300, 300},
    {"a line of 10000 bytes", std::string(10000, 'x') + "\n", 1, 1},
    // Past the eight-byte words and past the 255 words summed in lanes before a fold.
    {"5000 line ends", std::string(5000, '\n'), 5000, 5000},
    {"every seventh byte", repeated("abcdef\n", 3001), 3001, 3001},
    {"ends at odd places", repeated("ab\ncdefghijk\n", 500) + "tail", 1000, 1001},
};

// How the count runs: in the message loop alone (0), or on the scan pool in chunks of this
// many bytes, down to one (one code unit, 2 bytes, in a UTF-16 file), so that every line end
// meets a chunk's edge.
constexpr FileOffset CountWays[] = {0, 1, 2, 4, 64, ScanChunkBytesMost};

// Appends text to the file, as a writer of the followed log does.
void appendTo(const fs::path& file, const char* text)
{
    FILE* out = nullptr;
    _wfopen_s(&out, file.wstring().c_str(), L"ab");
    ASSERT_NE(out, nullptr);
    std::fputs(text, out);
    std::fclose(out);
}

class LineCountTest : public ViewerTest
{
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startScanPool(4, nullptr)); }

    void open(const fs::path& file, FileOffset chunkBytes = 0)
    {
        showFile(file);
        startLineCount();
        viewer().lineCount.chunks.chunkBytes = chunkBytes;
    }

    static void countAll()
    {
        for (int slices = 0; lineCountRunning() && slices < 100000; ++slices)
            runLineCountSlice();
        ASSERT_FALSE(lineCountRunning());
    }
};

} // namespace

TEST(LineCountRule, CountsLineEndsAsTheLoaderReadsThem)
{
    for (const CountCase& c : CountCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(countLineEnds(c.bytes.data(), c.bytes.size(), NoByte), c.lineEnds);
        const bool lastEnds = c.bytes.empty() || c.bytes.back() == '\n' || c.bytes.back() == '\r';
        EXPECT_EQ(linesOfFile(c.lineEnds, lastEnds, c.bytes.empty()), c.lines);
    }
}

// The same rule over UTF-16 code units: a 0x0A or 0x0D byte inside another unit ends nothing,
// and a cut between the units of a CR LF takes the unit after the block.
TEST(LineCountRule, CountsUtf16LineEndsInCodeUnits)
{
    struct Case {
        const char* name;
        std::u16string text;
        uint64_t lineEnds;
    };
    const Case cases[] = {
        {"CR LF ends", u"alpha\r\nbravo\r\n", 2},
        {"LF and a lone CR", u"a\nb\rc", 2},
        {"a lone CR at the end", u"ab\r", 1},
        {"line-end bytes inside other units", u"\u010A\u0D0D\u0A0A\u0D0A", 0},
        {"CR CR LF", u"a\r\r\nb", 2},
    };
    for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string bytes = utf16Bytes(c.text, encoding == TextEncoding::Utf16Be);
            EXPECT_EQ(countLineEnds(bytes.data(), bytes.size(), NoByte, encoding), c.lineEnds);
        }
        const std::string text = utf16Bytes(u"ab\r\ncd\r", encoding == TextEncoding::Utf16Be);
        const int lineFeed = 0x0A;
        EXPECT_EQ(countLineEnds(text.data(), 6, lineFeed, encoding) +
                      countLineEnds(text.data() + 6, text.size() - 6, NoByte, encoding),
                  2u)
            << "the CR of a CR LF cut from its LF";
        uint64_t passed = 0;
        EXPECT_EQ(afterLineEnds(text.data(), text.size(), NoByte, 2, passed, encoding), 14u);
        EXPECT_EQ(beforeLineEnds(text.data(), text.size(), NoByte, 1, passed, encoding), 14u);
        EXPECT_EQ(beforeLineEnds(text.data(), text.size(), NoByte, 2, passed, encoding), 8u);
        EXPECT_TRUE(endsWithLineEnd(text.data(), text.size(), NoByte, encoding));
        EXPECT_FALSE(endsWithLineEnd(text.data(), text.size(), lineFeed, encoding));
        EXPECT_TRUE(endsWithCarriageReturn(text.data(), text.size(), encoding));
        EXPECT_FALSE(startsWithLineFeed(text.data(), text.size(), encoding));
    }
}

TEST(LineCountRule, BlocksSumToTheWholeWhereverTheyAreCut)
{
    // A cut between the CR and the LF of a CR LF, or right after a lone CR, needs the byte
    // after the first block to tell.
    const std::string text = repeated("ab\r\ncdefghijk\n\rx\r", 300);
    for (size_t cut : {size_t{0}, size_t{1}, size_t{3}, size_t{7}, size_t{8}, size_t{17},
                       size_t{18}, size_t{2041}}) {
        SCOPED_TRACE(cut);
        const int next = cut < text.size() ? static_cast<unsigned char>(text[cut]) : NoByte;
        EXPECT_EQ(countLineEnds(text.data(), cut, next) +
                      countLineEnds(text.data() + cut, text.size() - cut, NoByte),
                  1200u);
    }
}

TEST(LineCountRule, FindsTheIndexAfterTheWantedLineEnd)
{
    struct Case {
        const char* bytes;
        uint64_t wanted;
        size_t after;
        uint64_t passed;
    };
    const Case cases[] = {
        {"a\nbb\nccc\n", 1, 2, 1}, {"a\nbb\nccc\n", 2, 5, 2}, {"a\nbb\nccc\n", 3, 9, 3},
        {"a\nbb\nccc\n", 4, 9, 3}, {"a\r\nb\n", 1, 3, 1},     {"no end", 1, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        uint64_t passed = 99;
        const std::string bytes = c.bytes;
        EXPECT_EQ(afterLineEnds(bytes.data(), bytes.size(), NoByte, c.wanted, passed), c.after);
        EXPECT_EQ(passed, c.passed);
    }
}

TEST(LineCountRule, FindsTheIndexAfterTheWantedLineEndFromTheEnd)
{
    struct Case {
        std::string bytes;
        uint64_t wanted;
        size_t after;
        uint64_t passed;
    };
    const std::string long_ = repeated("abcdefghi\n", 40); // line ends at 9, 19, ..., 399
    const Case cases[] = {
        {"a\nbb\nccc\n", 1, 9, 1}, {"a\nbb\nccc\n", 2, 5, 2}, {"a\nbb\nccc\n", 3, 2, 3},
        {"a\nbb\nccc\n", 4, 0, 3}, {"no end", 1, 0, 0},       {long_, 1, 400, 1},
        {long_, 17, 240, 17},      {long_, 40, 10, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        uint64_t passed = 99;
        EXPECT_EQ(beforeLineEnds(c.bytes.data(), c.bytes.size(), NoByte, c.wanted, passed),
                  c.after);
        EXPECT_EQ(passed, c.passed);
        // Forward, the same line end is the (all - wanted + 1)-th.
        const uint64_t all = countLineEnds(c.bytes.data(), c.bytes.size(), NoByte);
        if (c.wanted <= all) {
            EXPECT_EQ(
                afterLineEnds(c.bytes.data(), c.bytes.size(), NoByte, all - c.wanted + 1, passed),
                c.after);
        }
    }
}

// How a case's bytes are written: as they are, or each byte as a UTF-16 code unit (in a
// UTF-16 file a chunk's edge falls between the units of a CR LF, never inside a unit).
struct CaseForm {
    const char* name;
    TextEncoding encoding;
    bool mark;    // a byte-order mark first: a unit that ends no line, and makes an empty
                  // case's file one line
    bool oddByte; // one byte more at the end: half a unit, which ends no line
};
constexpr CaseForm CaseForms[] = {
    {"bytes", TextEncoding::Utf8, false, false},
    {"UTF-16LE", TextEncoding::Utf16Le, false, false},
    {"UTF-16BE with a mark", TextEncoding::Utf16Be, true, false},
    {"UTF-16LE with an odd last byte", TextEncoding::Utf16Le, false, true},
};

std::string inForm(const std::string& bytes, const CaseForm& form)
{
    if (!isUtf16(form.encoding))
        return bytes;
    std::u16string units = form.mark ? u"\uFEFF" : u"";
    for (const char c : bytes)
        units += static_cast<char16_t>(static_cast<unsigned char>(c));
    return utf16Bytes(units, form.encoding == TextEncoding::Utf16Be) + (form.oddByte ? "x" : "");
}

// Every case in the message loop and on the pool in chunks down to a byte (a unit in a UTF-16
// file): a CR LF split by a chunk's edge is one line end, a lone CR at a chunk's end is one.
TEST_F(LineCountTest, CountsEachFileAsTheRuleSays)
{
    viewer().layout.lineLimit = 4096;
    for (const CaseForm& form : CaseForms) {
        for (const CountCase& c : CountCases) {
            for (const FileOffset chunkBytes : CountWays) {
                SCOPED_TRACE(testing::Message()
                             << c.name << " as " << form.name << ", chunks of " << chunkBytes);
                open(temp.write("count.log", inForm(c.bytes, form)), chunkBytes);
                viewer().document.encoding = form.encoding;
                countAll();
                EXPECT_TRUE(lineCountComplete());
                EXPECT_EQ(viewer().lineCount.lineEnds, c.lineEnds);
                // Half a unit is no line of its own: the count takes whole units.
                if (!form.oddByte) {
                    EXPECT_EQ(countedLines(), form.mark && c.bytes.empty() ? 1 : c.lines);
                }
                std::fclose(viewer().document.file);
                viewer().document.file = nullptr;
            }
        }
    }
}

// The line ends of a UTF-16 text by the rule, unit by unit: an LF, or a CR that no LF follows.
uint64_t unitLineEnds(const std::u16string& text)
{
    uint64_t ends = 0;
    for (size_t k = 0; k < text.size(); ++k)
        ends += text[k] == u'\n' ||
                (text[k] == u'\r' && (k + 1 == text.size() || text[k + 1] != u'\n'));
    return ends;
}

// Random UTF-16 text (surrogate pairs, CR LF and lone CRs everywhere, lines longer than a
// chunk), LE and BE, with a mark and without, some with an odd last byte: the pool's chunks
// down to one unit count what the single count and the rule count.
TEST_F(LineCountTest, CountsRandomUtf16TextInChunksAsTheRuleSays)
{
    uint32_t seed = 17;
    for (int round = 0; round < 120; ++round) {
        std::u16string text = round % 3 == 0 ? u"\uFEFF" : u"";
        text += randomUtf16Text(seed, 1 + seed % 300);
        if (round % 4 == 1)
            text += std::u16string(200 + seed % 100, u'\u6771') + u"\r";
        const bool bigEndian = round % 2 == 1;
        const std::string bytes = utf16Bytes(text, bigEndian) + (round % 5 == 2 ? "\x0A" : "");
        const uint64_t ends = unitLineEnds(text);
        const bool lastEnds = text.back() == u'\n' || text.back() == u'\r';
        for (const FileOffset chunkBytes : CountWays) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", chunks of " << chunkBytes);
            open(temp.write("random.log", bytes), chunkBytes);
            viewer().document.encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
            countAll();
            EXPECT_TRUE(lineCountComplete());
            EXPECT_EQ(viewer().lineCount.lineEnds, ends);
            if (round % 5 != 2) {
                EXPECT_EQ(countedLines(), lastEnds ? ends : ends + 1);
            }
            std::fclose(viewer().document.file);
            viewer().document.file = nullptr;
        }
    }
}

// Lines of 10 bytes: line k (1 for the first) starts at 10 (k - 1), so the checkpoint at
// 1 MiB = 1048576 falls inside line 104858, which starts at 1048570; line 104859 starts at
// 1048580, just after it.
TEST_F(LineCountTest, LineNumbersAndLineStartsAtACheckpointsEdges)
{
    const fs::path file = temp.write("lines.log", numberedLines(262144, "line ", 4));
    // The pool's chunks leave the same checkpoints.
    for (const FileOffset chunkBytes : {FileOffset{4096}, ScanChunkBytesMost, FileOffset{0}}) {
        SCOPED_TRACE(testing::Message() << "chunks of " << chunkBytes);
        open(file, chunkBytes);
        countAll();
        ASSERT_EQ(viewer().lineCount.checkpointCount, 3);
        EXPECT_EQ(viewer().lineCount.checkpoints[1].offset, MiB);
        EXPECT_EQ(viewer().lineCount.checkpoints[1].lineEnds, 104857u);
        EXPECT_EQ(viewer().lineCount.checkpoints[2].offset, 2 * MiB);
        EXPECT_EQ(viewer().lineCount.checkpoints[2].lineEnds, 209715u);
        EXPECT_EQ(countedLines(), 262144u);
        std::fclose(viewer().document.file);
        viewer().document.file = nullptr;
    }
    open(file);
    countAll();
    struct Case {
        FileOffset offset;
        uint64_t line;
    };
    const Case cases[] = {
        {0, 1},
        {10, 2},
        {1048570, 104858},
        {MiB, 104858},
        {1048580, 104859},
        {2 * MiB - 6, 209715},
        {2621430, 262144},
        {2621440, 262145},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        for (bool recentFar : {true, false}) {
            // The nearby start of the last lookup, far away or just found, changes nothing.
            if (recentFar)
                viewer().lineCount.recent = LineCheckpoint{0, 0};
            uint64_t ends = 0;
            ASSERT_TRUE(lineEndsBefore(c.offset, ends));
            EXPECT_EQ(ends + 1, c.line);
        }
        FileOffset start = 1;
        if (c.line <= 262144) {
            ASSERT_TRUE(lineStartOf(c.line, start));
            EXPECT_EQ(start, (c.line - 1) * 10);
        }
    }
    FileOffset start = 0;
    EXPECT_FALSE(lineStartOf(0, start));
}

// Lines of 16 bytes: line 65537 starts exactly at the checkpoint at 1 MiB.
TEST_F(LineCountTest, ThePagesLineAtACheckpointAndJustAfterIt)
{
    open(temp.write("lines.log", numberedLines(200000, "line: ", 9)));
    countAll();
    ASSERT_EQ(viewer().lineCount.checkpoints[1].offset, MiB);
    ASSERT_EQ(viewer().lineCount.checkpoints[1].lineEnds, 65536u);
    viewer().layout.rowCount = 32;
    const struct {
        FileOffset pageStart;
        uint64_t line;
    } cases[] = {{MiB - 16, 65536}, {MiB, 65537}, {MiB + 16, 65538}, {2 * MiB, 131073}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageStart);
        viewer().lineCount.recentKnown = false;
        loadAt(c.pageStart);
        updateShownLines();
        EXPECT_EQ(viewer().lineCount.pageLine, c.line);
    }
}

TEST_F(LineCountTest, ThePageAndCursorLinesFollowTheCount)
{
    open(temp.write("lines.log", numberedLines(300000, "line ", 4)));
    viewer().layout.rowCount = 32;
    loadAt(1048580);
    viewer().layout.cursorRow = 3;
    updateShownLines();
    EXPECT_EQ(viewer().lineCount.pageLine, 0u) << "not counted that far";
    countAll();
    updateShownLines();
    EXPECT_EQ(viewer().lineCount.pageLine, 104859u);
    EXPECT_EQ(viewer().lineCount.cursorLine, 104862u);
}

TEST_F(LineCountTest, AFullTableKeepsEveryOtherCheckpointAndDoublesTheSpacing)
{
    // A sparse file past 4 GiB whose count is put at its last chunks, as if the count had
    // passed 8191 checkpoints half a MiB apart, checkpoint k after 2k line ends.
    constexpr FileOffset Half = MiB / 2;
    constexpr FileOffset Full = CheckpointCapacity * Half;
    const fs::path file = writeSparse(temp.path() / "big.log", static_cast<long long>(Full),
                                      std::string("\n") + std::string(Half - 1, 'x'));
    open(file);
    LineCountState& count = viewer().lineCount;
    count.spacing = Half;
    for (int32_t k = 0; k < CheckpointCapacity; ++k)
        count.checkpoints[k] = LineCheckpoint{k * Half, 2 * static_cast<uint64_t>(k)};
    count.checkpointCount = CheckpointCapacity;
    count.counted = (CheckpointCapacity - 1) * Half;
    count.lineEnds = 2 * (CheckpointCapacity - 1);
    countAll();
    EXPECT_EQ(count.spacing, MiB);
    ASSERT_EQ(count.checkpointCount, CheckpointCapacity / 2 + 1);
    for (int32_t k : {0, 1, 2, 4095}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(count.checkpoints[k].offset, k * MiB);
        EXPECT_EQ(count.checkpoints[k].lineEnds, 4 * static_cast<uint64_t>(k));
    }
    // The hole's last half MiB holds no line end; the one at Full follows.
    EXPECT_EQ(count.checkpoints[4096].offset, Full);
    EXPECT_EQ(count.checkpoints[4096].lineEnds, 2 * (CheckpointCapacity - 1));
    EXPECT_EQ(count.lineEnds, 2 * (CheckpointCapacity - 1) + 1);
    EXPECT_EQ(countedLines(), count.lineEnds + 1) << "the last line has no end";
}

// The three ways a measured size changes, in the loop and on the pool in chunks of 1 and 2
// bytes: the appended line end after "two" lands on a chunk's edge.
TEST_F(LineCountTest, AGrownFileIsCountedOnAndAShorterOneAfresh)
{
    for (const FileOffset chunkBytes : {FileOffset{0}, FileOffset{1}, FileOffset{2}}) {
        SCOPED_TRACE(testing::Message() << "chunks of " << chunkBytes);
        const fs::path file = temp.write("grow.log", "one\ntwo");
        open(file, chunkBytes);
        countAll();
        EXPECT_EQ(countedLines(), 2u);
        appendTo(file, "\nthree\nfour\n");
        viewer().document.fileSize = 19; // as the follow takes a growth
        EXPECT_TRUE(lineCountRunning());
        countAll();
        EXPECT_EQ(viewer().lineCount.lineEnds, 4u);
        EXPECT_EQ(countedLines(), 4u);

        viewer().document.fileSize = 4; // measured shorter than counted
        runLineCountSlice();
        countAll();
        EXPECT_EQ(countedLines(), 1u);

        // Measured shorter while chunks past the new size are in flight: counted to it.
        viewer().document.fileSize = 19;
        startLineCount();
        runLineCountSlice();
        viewer().document.fileSize = 14; // "one\ntwo\nthree\n"
        runLineCountSlice();
        countAll();
        EXPECT_TRUE(lineCountComplete());
        EXPECT_EQ(countedLines(), 3u);
        std::fclose(viewer().document.file);
        viewer().document.file = nullptr;
    }
}

// A CR at the end is a lone CR until the file grows; an LF written after it makes it a CR LF.
TEST_F(LineCountTest, ACarriageReturnAtTheEndIsTakenBackWhenAnLfFollows)
{
    for (const FileOffset chunkBytes : {FileOffset{0}, FileOffset{1}, ScanChunkBytesMost}) {
        SCOPED_TRACE(testing::Message() << "chunks of " << chunkBytes);
        const fs::path file = temp.write("cr.log", "one\r");
        open(file, chunkBytes);
        countAll();
        EXPECT_EQ(viewer().lineCount.lineEnds, 1u);
        EXPECT_EQ(countedLines(), 1u);
        appendTo(file, "\ntwo\rthree");
        viewer().document.fileSize = 14;
        countAll();
        EXPECT_EQ(viewer().lineCount.lineEnds, 2u) << "the CR LF once, the lone CR";
        EXPECT_EQ(countedLines(), 3u);
        FileOffset start = 0;
        ASSERT_TRUE(lineStartOf(2, start));
        EXPECT_EQ(start, 5u);
        ASSERT_TRUE(lineStartOf(3, start));
        EXPECT_EQ(start, 9u);
        std::fclose(viewer().document.file);
        viewer().document.file = nullptr;
    }
}

TEST_F(LineCountTest, OpeningADocumentStartsTheCountAfresh)
{
    open(temp.write("a.log", "one\ntwo\nthree\n"));
    countAll();
    viewer().lineCount.pendingLine = 7;
    openOnly(temp.write("b.log", "only\n"));
    EXPECT_EQ(viewer().lineCount.counted, 0u);
    EXPECT_EQ(viewer().lineCount.pendingLine, 0u);
    EXPECT_EQ(viewer().lineCount.checkpointCount, 1);
    countAll();
    EXPECT_EQ(countedLines(), 1u);
}

// The count's chunks in flight are dropped when another document opens, and when another
// scan takes the pool the count goes on from where it stood (run under ThreadSanitizer too).
TEST_F(LineCountTest, ChunksInFlightGoWhenTheDocumentOrThePoolChanges)
{
    const fs::path big = temp.write("big.log", numberedLines(300000, "line ", 4));
    open(big, 4096);
    runLineCountSlice();
    ASSERT_TRUE(lineCountRunning());
    openOnly(temp.write("b.log", "only\nthis\n"));
    viewer().lineCount.chunks.chunkBytes = 4096;
    countAll();
    EXPECT_EQ(countedLines(), 2u);

    open(big, 4096);
    runLineCountSlice();
    ASSERT_TRUE(lineCountRunning());
    ASSERT_NE(beginScan(viewer().document.file, runCountChunk, nullptr), 0u) << "a find, say";
    countAll();
    EXPECT_EQ(countedLines(), 300000u);
    EXPECT_EQ(viewer().lineCount.lineEnds, 300000u);
}

TEST_F(LineCountTest, AReadThatStopsShortEndsTheCountUntilTheSizeChanges)
{
    for (const FileOffset chunkBytes : {FileOffset{0}, FileOffset{64}, ScanChunkBytesMost}) {
        SCOPED_TRACE(testing::Message() << "chunks of " << chunkBytes);
        const fs::path file = temp.write("short.log", std::string(3 * MiB / 2, 'a'));
        open(file, chunkBytes);
        shrinkShownFile(file, 1000);
        countAll();
        EXPECT_FALSE(lineCountComplete());
        EXPECT_FALSE(lineCountRunning());
        std::fclose(viewer().document.file);
        viewer().document.file = nullptr;
    }
}
