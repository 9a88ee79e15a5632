// The layer's clipboard: one block lent at a time, the clipboard taking it, our text read back
// while we own it, another program's text fetched through the backend once it takes over.
#include <cstring>
#include <string>

#include "platform/posix/window_test_recorder.h"

namespace
{

using ClipboardTest = WindowTest;

// Puts text on the clipboard as a program does; false when a step refuses.
bool copyText(HWND window, const std::wstring& text)
{
    // A second open is refused while the clipboard is open, so from here on every path must reach
    // CloseClipboard.
    if (OpenClipboard(window) == FALSE)
        return false;
    EmptyClipboard();
    // The size is in bytes and includes the terminator that pasteText stops at: "row one\r\n" has
    // 9 units, so 10 of them, 40 bytes with the 4-byte wchar_t of Linux.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    auto* units = static_cast<wchar_t*>(GlobalLock(block));
    // A refused allocation skips only the copy; the later steps still run, so the clipboard gets
    // closed.
    if (units != nullptr)
        std::memcpy(units, text.c_str(), bytes);
    GlobalUnlock(block);
    // A block the clipboard has accepted belongs to it, so it is not freed here. The result is
    // kept in a variable because the clipboard must be closed either way.
    const bool placed = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    return placed;
}

// The clipboard's text as the program reads it; "<none>" without.
std::wstring pasteText(HWND window)
{
    // A text of its own, so that a failed comparison tells a clipboard left open from one without
    // text.
    if (OpenClipboard(window) == FALSE)
        return L"<closed>";
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    // The text is copied while the block is still locked, since the pointer must not be used after
    // the unlock.
    std::wstring result = text != nullptr ? std::wstring(text) : L"<none>";
    GlobalUnlock(data);
    CloseClipboard();
    return result;
}

} // namespace

TEST_F(ClipboardTest, OurTextIsReadBackAndOfferedToOthers)
{
    const HWND window = createShown();
    ASSERT_TRUE(copyText(window, L"row one\r\n"));
    EXPECT_EQ(pasteText(window), L"row one\r\n");
    ASSERT_NE(headlessClipboard(), nullptr);
    EXPECT_EQ(std::wstring(headlessClipboard()), L"row one\r\n");
    // The second copy needs a block again, so it also shows that the one taken by the clipboard
    // does not stay lent.
    ASSERT_TRUE(copyText(window, L"row two\r\n"));
    EXPECT_EQ(pasteText(window), L"row two\r\n");
}

TEST_F(ClipboardTest, AnotherProgramsTextReplacesOurs)
{
    const HWND window = createShown();
    EXPECT_EQ(pasteText(window), L"<none>");
    ASSERT_TRUE(copyText(window, L"ours"));
    headlessSetClipboard(L"theirs");
    EXPECT_EQ(pasteText(window), L"theirs");
    // Ownership has to come back after another program had it: the backend must now offer our
    // text, not the text it was given before.
    ASSERT_TRUE(copyText(window, L"ours again"));
    EXPECT_EQ(std::wstring(headlessClipboard()), L"ours again");
}

TEST_F(ClipboardTest, TheClipboardOpensOnceAndTakesOnlyItsOwnBlockAsText)
{
    const HWND window = createShown();
    // The calls are made directly because the helpers open and close within one call, and this
    // test needs the states between.
    ASSERT_EQ(OpenClipboard(window), TRUE);
    EXPECT_EQ(OpenClipboard(window), FALSE);
    EXPECT_EQ(EmptyClipboard(), TRUE);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 16), nullptr) << "the one block is lent";
    EXPECT_EQ(GlobalSize(block), 16u);
    EXPECT_EQ(SetClipboardData(1, block), nullptr) << "CF_TEXT is not offered";
    // The address of the local variable is a non-null pointer that GlobalAlloc never returned.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, &block), nullptr) << "not a block";
    // Success returns the handle itself. The two refusals before must have left the block lent, or
    // this call would fail.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
    // GlobalFree returns null when it frees and the handle when it refuses.
    EXPECT_EQ(GlobalFree(block), block) << "the clipboard keeps it";
    EXPECT_EQ(CloseClipboard(), TRUE);
    EXPECT_EQ(CloseClipboard(), FALSE);
    EXPECT_EQ(EmptyClipboard(), FALSE) << "closed";
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr) << "closed";
}

TEST_F(ClipboardTest, ALentBlockFreedIsLentAgainAndTheSizeIsBounded)
{
    // One byte over the bound is refused, and the refusal must not use up the block that the next
    // line asks for.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, GlobalBlockBytes + 1), nullptr);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, GlobalBlockBytes);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 8), nullptr);
}

TEST_F(ClipboardTest, AnotherProgramsLongTextIsCut)
{
    const HWND window = createShown();
    headlessSetClipboard(std::wstring(ClipboardReceiveUnits + 10, L'x').c_str());
    // The limit counts text without its terminator: pasteText reads up to a terminator and still
    // gets the full number of units.
    EXPECT_EQ(pasteText(window).size(), ClipboardReceiveUnits);
}
