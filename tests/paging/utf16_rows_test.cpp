// The row rule of UTF-16 files over code units: line ends, the UTF-8 budget of a row, surrogate
// pairs at a row's end, invalid units, the mark, a last odd byte, and the row above a page.
#include <string>

#include <gtest/gtest.h>

#include "paging/utf16_rows.h"
#include "state/line_ends.h"
#include "support/utf16_text.h"

namespace
{

// The pointer is into the string's own storage, so the string must outlive the call that reads it.
// std::string carries the zero bytes that UTF-16 text is full of.
const unsigned char* bytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// A row has two sizes. rowBytes bounds the UTF-8 text that is stored, while length counts the
// file's bytes, so with a budget of 4 the units of "abcd" and CR LF store 4 bytes and take 12.
struct CutCase {
    const char* name;
    std::string bytes; // what the read got at the row's start
    bool bigEndian;
    bool atFileStart;
    int32_t rowBytes;
    std::string stored;
    // Bytes of the file the row takes, with its line end and a skipped mark counted: "ab" and CR
    // LF are 4 units, so 8.
    int32_t length;
};

TEST(Utf16Rows, ARowEndsAtALineEndOrItsUtf8BudgetAndNeverSplitsACharacter)
{
    // Two whole units and half of a third, 5 bytes. The half is stored as one U+FFFD, 3 bytes of
    // UTF-8, and the row's length stays odd.
    const std::string odd = utf16Bytes(u"ab") + "c";
    // Budgets count UTF-8 bytes: in the case of U+00FC and U+20AC, 1 + 2 bytes fit into 4 and the
    // next 3 do not, so the row takes 2 units, 4 bytes. Literals are split before a "b" because a
    // hex escape would take that letter as one more digit.
    const CutCase cases[] = {
        {"LF", utf16Bytes(u"ab\ncd"), false, false, 8, "ab", 6},
        {"CR LF", utf16Bytes(u"ab\r\ncd"), false, false, 8, "ab", 8},
        {"a lone CR", utf16Bytes(u"ab\rcd"), false, false, 8, "ab", 6},
        {"a CR that ends the file is lone", utf16Bytes(u"ab\r"), false, false, 8, "ab", 6},
        {"big-endian CR LF", utf16Bytes(u"ab\r\ncd", true), true, false, 8, "ab", 8},
        {"the mark at the file's start is not stored", utf16Bytes(u"\uFEFFab\n"), false, true, 8,
         "ab", 8},
        {"the mark elsewhere is a character", utf16Bytes(u"\uFEFFa\n"), false, false, 8,
         "\xEF\xBB\xBF"
         "a",
         6},
        {"cut by the budget", utf16Bytes(u"abcdef\n"), false, false, 4, "abcd", 8},
        {"a cut right before CR LF takes it", utf16Bytes(u"abcd\r\nx"), false, false, 4, "abcd",
         12},
        {"a cut right before a lone CR takes it", utf16Bytes(u"abcd\rx"), false, false, 4, "abcd",
         10},
        {"a character that does not fit starts the next row", utf16Bytes(u"a\u00FC\u20AC"), false,
         false, 4, "a\xC3\xBC", 4},
        {"a surrogate pair that does not fit", utf16Bytes(u"ab\U0001F600"), false, false, 4, "ab",
         4},
        {"a surrogate pair that fits the row's end", utf16Bytes(u"ab\U0001F600c"), false, false, 6,
         "ab\xF0\x9F\x98\x80", 8},
        {"an unpaired high surrogate",
         utf16Bytes(u"a\xD800"
                    u"b"),
         false, false, 8,
         "a\xEF\xBF\xBD"
         "b",
         6},
        {"a lone low surrogate", utf16Bytes(u"\xDC00\n"), false, false, 8, "\xEF\xBF\xBD", 4},
        {"a pair cut by the file's end", utf16Bytes(u"a\xD83D"), false, false, 8, "a\xEF\xBF\xBD",
         4},
        {"a file that ends on an odd byte", odd, false, false, 8, "ab\xEF\xBF\xBD", 5},
        {"control characters blank but the tab", utf16Bytes(u"a\tb\x01\x1F\n"), false, false, 8,
         "a\tb  ", 12},
        {"CJK", utf16Bytes(u"\u6771\u4EAC\r\n"), false, false, 8, "\xE6\x9D\xB1\xE4\xBA\xAC", 8},
        {"an empty line", utf16Bytes(u"\r\nx"), false, false, 8, "", 4},
        {"big-endian cut by the budget", utf16Bytes(u"abcdef\n", true), true, false, 4, "abcd", 8},
        {"a unit whose low byte is printable is no ASCII", utf16Bytes(u"a\u0141b\n"), false, false,
         8,
         "a\xC5\x81"
         "b",
         8},
        {"the same big-endian", utf16Bytes(u"a\u0141b\n", true), true, false, 8,
         "a\xC5\x81"
         "b",
         8},
        {"U+0080 takes two bytes", utf16Bytes(u"a\u0080\n"), false, false, 8, "a\xC2\x80", 6},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        char out[64] = {};
        // The size passed is that of the whole text, so a case that stops after a CR or a high
        // surrogate also tests what the end of the bytes means.
        const Utf16Row row = cutUtf16Row(bytesOf(c.bytes), static_cast<int32_t>(c.bytes.size()),
                                         c.bigEndian, c.atFileStart, c.rowBytes, out);
        // The text is cut by the returned count and not by a terminator, so a wrong count shows
        // even where the zeroed buffer would hide it.
        EXPECT_EQ(std::string(out, static_cast<size_t>(row.stored)), c.stored);
        EXPECT_EQ(row.length, c.length);
    }
}

struct AboveCase {
    const char* name;
    std::u16string before; // the units before the page
    int atPage;            // the unit at the page's start
    // False when the bytes start somewhere inside the file, so their first unit need not begin a
    // line.
    bool fromFileStart;
    int32_t rowBytes;
    int32_t back; // bytes before the page where the row above starts
};

TEST(Utf16Rows, TheRowAboveIsItsLinesStartOrTheCharactersThatFillOneRow)
{
    // A line too long for one row is filled backwards from its end. Three characters of 3 bytes
    // with a budget of 6 give the last two and the LF, 3 units or 6 bytes back; cutting from the
    // line's start would leave only the third, 4 bytes back. With a budget of 4, "c" and the pair
    // before it would need 5 bytes, so the row holds "c" and LF.
    const AboveCase cases[] = {
        {"after LF", u"ab\ncd\n", 'e', true, 8, 6},
        {"after CR LF", u"ab\r\ncd\r\n", 'e', true, 8, 8},
        {"after a lone CR", u"ab\rcd\r", 'e', true, 8, 6},
        {"the first line", u"abc\n", 'd', true, 8, 8},
        {"a page inside a line", u"ab\ncd", 'e', true, 8, 4},
        {"a page at the end of a last line without its end", u"ab\ncd", NoByte, true, 8, 4},
        {"a line longer than a row", u"abcdefgh\n", 'x', true, 4, 10},
        {"a surrogate pair stays whole", u"ab\U0001F600c\n", 'x', true, 4, 4},
        {"a pair that fits", u"ab\U0001F600c\n", 'x', true, 5, 8},
        {"wide characters count their UTF-8 bytes", u"\u6771\u4EAC\u65E5\n", 'x', true, 6, 6},
        {"a start not read is filled from the text's end", u"bcdef\n", 'x', false, 4, 10},
        {"the mark takes no room", u"\uFEFFab\n", 'c', true, 2, 8},
    };
    for (const AboveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = utf16Bytes(c.before);
        // The pointer is to the first byte before the page, not to the page itself: the page lies
        // at the end of these bytes, and the result counts back from there.
        EXPECT_EQ(utf16RowAbove(bytesOf(bytes), static_cast<int32_t>(bytes.size()), c.atPage,
                                c.fromFileStart, false, c.rowBytes),
                  c.back);
    }
}

} // namespace
