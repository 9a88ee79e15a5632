// The first line start in a block, as a chunk of the scan pool finds its first row: tables of
// blocks in bytes and in UTF-16 (both byte orders), with LF, CR LF and a lone CR at the
// block's edges, the byte after the block, an odd `from` and an odd last byte of the file.
#include <string>

#include <gtest/gtest.h>

#include "search/block_line_starts.h"
#include "support/utf16_text.h"

namespace
{

// Where a case's last byte goes: into the block, or as the block's byte after; an odd end
// drops it, as a UTF-16 file whose last byte has no pair.
enum class Tail { InBlock, AfterByte, OddEnd };

struct ByteCase {
    const char* name;
    const char* text;
    FileOffset start; // the file offset of text[0]
    Tail tail;
    FileOffset from;
    FileOffset to;
    FileOffset expected;
};

struct UnitCase {
    const char* name;
    std::u16string text;
    FileOffset start;
    Tail tail;
    FileOffset from;
    FileOffset to;
    FileOffset expected;
};

FileOffset firstIn(const std::string& bytes, FileOffset start, Tail tail, FileOffset from,
                   FileOffset to, TextEncoding encoding)
{
    const bool lastApart = tail != Tail::InBlock;
    const size_t length = bytes.size() - (lastApart ? 1 : 0);
    const int after = tail == Tail::AfterByte ? static_cast<unsigned char>(bytes.back()) : NoByte;
    const FindBlock block{bytes.data(), start, length, after};
    return firstLineStartIn(block, from, to, encoding);
}

} // namespace

TEST(BlockLineStarts, FirstByBytes)
{
    // clang-format off
    const ByteCase cases[] = {
        {"after an LF", "x\nab", 100, Tail::InBlock, 101, 104, 102},
        {"at from, after an LF before it", "\nab", 100, Tail::InBlock, 101, 103, 101},
        {"after CR LF, not between", "x\r\nab", 100, Tail::InBlock, 101, 105, 103},
        {"from between CR and LF", "\r\nab", 100, Tail::InBlock, 101, 104, 102},
        {"at from, after a lone CR", "\rab", 100, Tail::InBlock, 101, 103, 101},
        {"after a lone CR, at another CR", "x\r\rb", 100, Tail::InBlock, 101, 104, 102},
        {"last CR with an LF after the block", "xa\r\n", 100, Tail::AfterByte, 101, 104, 104},
        {"last CR with text after the block", "xa\rb", 100, Tail::AfterByte, 101, 104, 103},
        {"last CR at the file's end", "xa\r", 100, Tail::InBlock, 101, 104, 103},
        {"none before to", "xabc\n", 100, Tail::InBlock, 101, 104, 104},
        {"to itself is not looked at", "xab\nc", 100, Tail::InBlock, 101, 104, 104},
        {"the file's start", "ab\n", 0, Tail::InBlock, 0, 3, 0},
        {"empty range", "\nab", 100, Tail::InBlock, 101, 101, 101},
    };
    // clang-format on
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const TextEncoding encoding : {TextEncoding::Windows1252, TextEncoding::Utf8})
            EXPECT_EQ(firstIn(c.text, c.start, c.tail, c.from, c.to, encoding), c.expected);
    }
}

TEST(BlockLineStarts, FirstByUtf16Units)
{
    // A unit is two bytes from the (even) block start: unit k lies at start + 2 k.
    // clang-format off
    const UnitCase cases[] = {
        {"after an LF", u"x\nab", 100, Tail::InBlock, 102, 108, 104},
        {"at from, after an LF before it", u"\nab", 100, Tail::InBlock, 102, 106, 102},
        {"after CR LF, not between", u"x\r\nab", 100, Tail::InBlock, 102, 110, 106},
        {"from between CR and LF", u"\r\nab", 100, Tail::InBlock, 102, 108, 104},
        {"at from, after a lone CR", u"\rab", 100, Tail::InBlock, 102, 106, 102},
        {"an odd from looks from the next unit", u"\nab", 100, Tail::InBlock, 101, 106, 102},
        {"an odd from past a line start", u"\na\nb", 100, Tail::InBlock, 103, 108, 106},
        {"last CR, LF completed by the byte after", u"x\r\n", 100, Tail::AfterByte, 102, 106,
         106},
        {"last CR, text completed by the byte after", u"x\ra", 100, Tail::AfterByte, 102, 106,
         104},
        {"last CR before an odd last byte", u"x\ra", 100, Tail::OddEnd, 102, 106, 104},
        {"bytes of CR and LF in one unit", u"x\u0A0D\u0D0Aab", 100, Tail::InBlock, 102, 110,
         110},
        {"LF and CR bytes in a surrogate pair", u"x\xD80A\xDC0D\n", 100, Tail::InBlock, 102,
         108, 108},
        {"after a surrogate pair and LF", u"\xD83D\xDE00\nz", 100, Tail::InBlock, 102, 108, 106},
        {"the file's start", u"ab\n", 0, Tail::InBlock, 0, 6, 0},
        {"not after the byte-order mark", u"\xFEFF" u"ab\nc", 0, Tail::InBlock, 1, 10, 8},
        {"none before to", u"xab\nc", 100, Tail::InBlock, 102, 108, 108},
    };
    // clang-format on
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstIn(utf16Bytes(c.text), c.start, c.tail, c.from, c.to, TextEncoding::Utf16Le),
                  c.expected)
            << "UTF-16LE";
        EXPECT_EQ(
            firstIn(utf16Bytes(c.text, true), c.start, c.tail, c.from, c.to, TextEncoding::Utf16Be),
            c.expected)
            << "UTF-16BE";
    }
}

TEST(BlockLineStarts, UnitsOfTheBlock)
{
    const std::string le = utf16Bytes(u"\r\n");
    const FindBlock whole{le.data(), 10, le.size(), NoByte};
    EXPECT_EQ(blockUnitAt(whole, 10, TextEncoding::Utf16Le), '\r');
    EXPECT_EQ(blockUnitAt(whole, 12, TextEncoding::Utf16Le), '\n');
    EXPECT_EQ(blockUnitAt(whole, 8, TextEncoding::Utf16Le), NoByte) << "before the block";
    EXPECT_EQ(blockUnitAt(whole, 14, TextEncoding::Utf16Le), NoByte) << "past it";
    const FindBlock cut{le.data(), 10, 3, 0x00};
    EXPECT_EQ(blockUnitAt(cut, 12, TextEncoding::Utf16Le), '\n') << "completed by the byte after";
    const FindBlock bytes{"ab", 10, 2, '\n'};
    EXPECT_EQ(blockUnitAt(bytes, 11, TextEncoding::Windows1252), 'b');
    EXPECT_EQ(blockUnitAt(bytes, 12, TextEncoding::Windows1252), '\n') << "the byte after";
    EXPECT_EQ(blockUnitAt(bytes, 13, TextEncoding::Windows1252), NoByte);
}
