// The clipboard's text into the search text (the first line, control characters left out, up
// to the limit), and a row's bytes as clipboard text (UTF-8, or Windows-1252 bytes).
#include <string>

#include "search/clipboard_text.h"
#include "support/fixture.h"

using PasteTest = ViewerTest;

TEST_F(PasteTest, TakesTheFirstLineAndLeavesOutControlCharacters)
{
    struct Case {
        const char* name;
        std::wstring clipboard;
        const char* searchText;
        int32_t appended;
    };
    const Case cases[] = {
        {"one line", L"needle", "needle", 6},
        {"up to LF", L"abc\ndef", "abc", 3},
        {"up to CR LF", L"abc\r\ndef", "abc", 3},
        {"up to a lone CR", L"ab\rcd", "ab", 2},
        {"a tab and a bell left out", L"a\tb\u0007c", "abc", 3},
        {"a line end first: nothing", L"\nabc", "", 0},
        {"empty", L"", "", 0},
        {"up to a zero unit", std::wstring(L"ab\0cd", 5), "ab", 2},
        {"a 36-character id", L"3f2b9c1e-7d4a-4e8b-9a61-0c5d2e7f8a90",
         "3f2b9c1e-7d4a-4e8b-9a61-0c5d2e7f8a90", 36},
        {"beyond ASCII, as UTF-8", L"Z\u00FCrich \u65E5", "Z\xC3\xBCrich \xE6\x97\xA5", 8},
        {"C1 controls left out", L"a\u0085b", "ab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // appendPastedText adds behind what is already there, so without this reset each case
        // would also hold the text of the cases before it.
        viewer().search.searchText[0] = '\0';
        // The result counts characters taken, not bytes written: "Zürich 日" gives 8 although its
        // UTF-8 takes 11 bytes, and control characters left out are not counted.
        EXPECT_EQ(appendPastedText(c.clipboard.data(), c.clipboard.size()), c.appended);
        EXPECT_STREQ(viewer().search.searchText, c.searchText);
    }
}

TEST_F(PasteTest, StopsAtTheSearchTextsLimit)
{
    // Twenty units more than the limit, so that the text ends because of the limit and not because
    // the clipboard does.
    const std::wstring clipboard(SearchLimit + 20, L'x');
    EXPECT_EQ(appendPastedText(clipboard.data(), clipboard.size()), SearchLimit);
    EXPECT_EQ(std::string(viewer().search.searchText), std::string(SearchLimit, 'x'));
}

TEST_F(PasteTest, AppendsToTheTextAlreadyTyped)
{
    // Four bytes: "id=" and its terminating zero, which marks where the pasted text goes on.
    std::memcpy(viewer().search.searchText, "id=", 4);
    const std::wstring clipboard = L"42";
    appendPastedText(clipboard.data(), clipboard.size());
    EXPECT_STREQ(viewer().search.searchText, "id=42");
}

TEST(RowWideText, UsesUtf8OrWindows1252AsTheFileIsShown)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
        std::wstring text;
    };
    // Where wchar_t has two bytes, as on Windows, U+1F600 takes the surrogate pair D83D DE00, so
    // the expected count is 2 units; elsewhere it is one.
    const std::wstring astral =
        sizeof(wchar_t) == 2 ? std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)} : L"\U0001F600";
    const Case cases[] = {
        {"ASCII", "row 1", false, L"row 1"},
        {"Windows-1252 bytes", "\x80 \xFC \x9A", false, L"\u20AC \u00FC \u0161"},
        {"UTF-8", "Z\xC3\xBCrich", true, L"Z\u00FCrich"},
        {"UTF-8 beyond the BMP", "\xF0\x9F\x98\x80", true, astral},
        {"a byte that is not UTF-8",
         "a\x80"
         "b",
         true,
         L"a\u20AC"
         L"b"},
        {"UTF-8 bytes in a file not shown as UTF-8", "\xC3\xBC", false, L"\u00C3\u00BC"},
        {"a tab stays", "a\tb", false, L"a\tb"},
        {"a zero byte ends the row", std::string("ab\0cd", 5), false, L"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken from the string's size, so the case with a zero byte passes all 5 bytes and
        // rowWideText itself has to stop after "ab".
        const auto count = static_cast<int32_t>(c.bytes.size());
        // A null output only measures; the second call writes into a text of that size and must
        // return the same count.
        const size_t units = rowWideText(c.bytes.data(), count, c.utf8, nullptr);
        std::wstring text(units, L'?');
        EXPECT_EQ(rowWideText(c.bytes.data(), count, c.utf8, text.data()), units);
        EXPECT_EQ(text, c.text);
    }
}
