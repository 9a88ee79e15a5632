// The clipboard and typed characters driven as a user would: Ctrl+V and Shift+Insert append
// the clipboard's first line, Ctrl+C puts the rows an export takes on the clipboard (the
// cursor row, else the matching rows, else the page) with CR LF and Windows-1252 characters
// for bytes that are not UTF-8, and the copy outlives F1 and a drop. AltGr (Ctrl with Alt)
// types; Ctrl alone does not.
#include <string>

#include "scenario/scenario_support.h"

namespace
{

std::wstring clipboardNow()
{
    const wchar_t* text = headlessClipboard();
    return text != nullptr ? std::wstring(text) : L"<none>";
}

void pressCtrlWith(int key)
{
    pressWith(VK_CONTROL, key);
}

} // namespace

using ClipboardScenario = ScenarioTest;

TEST_F(ClipboardScenario, CtrlVAndShiftInsertAppendTheFirstLine)
{
    ASSERT_TRUE(startOn(temp.write("lines.log", numberedLines(100, "line ", 4))));
    headlessSetClipboard(L"line\r\nnot this");
    pressCtrlWith('V');
    EXPECT_STREQ(viewer().search.searchText, "line");
    headlessSetClipboard(L" 0042\n");
    pressWith(VK_SHIFT, VK_INSERT);
    EXPECT_STREQ(viewer().search.searchText, "line 0042");
    EXPECT_EQ(viewer().layout.cursorRow, -1) << "Shift+Insert shows no cursor row";
}

TEST_F(ClipboardScenario, CtrlCCopiesTheRowsAnExportTakes)
{
    ASSERT_TRUE(startOn(temp.write("lines.log", numberedLines(100, "line ", 4))));
    pressCtrlWith('C');
    std::wstring page;
    for (int line = 0; line < viewer().layout.rowCount; ++line)
        page += L"line " + std::to_wstring(10000 + line).substr(1) + L"\r\n";
    EXPECT_EQ(clipboardNow(), page) << "neither a cursor row nor a match: the page";

    type("line 0007");
    pressCtrlWith('C');
    EXPECT_EQ(clipboardNow(), L"line 0007\r\n") << "the matching row";

    press(VK_INSERT);
    const int32_t cursor = viewer().layout.cursorRow;
    pressCtrlWith('C');
    EXPECT_EQ(clipboardNow(),
              L"line 0007\r\nline " + std::to_wstring(10000 + cursor).substr(1) + L"\r\n")
        << "the cursor row with the matching one, in page order";
    EXPECT_STREQ(viewer().search.searchText, "line 0007") << "Ctrl+C types nothing";
}

TEST_F(ClipboardScenario, BytesThatAreNotUtf8GoAsWindows1252Characters)
{
    // The byte-order mark makes the file UTF-8 whatever follows; it is copied as it is shown.
    ASSERT_TRUE(startOn(temp.write("utf8.log", "\xEF\xBB\xBFZ\xC3\xBCrich \x80\n")));
    pressCtrlWith('C');
    EXPECT_EQ(clipboardNow(), L"\uFEFFZ\u00FCrich \u20AC\r\n");
    const std::wstring latin = temp.write("latin.log", "Z\xFCrich\n").wstring();
    const wchar_t* paths[] = {latin.c_str()};
    ASSERT_TRUE(headlessDropFiles(paths, 1));
    headlessPump();
    pressCtrlWith('C');
    EXPECT_EQ(clipboardNow(), L"Z\u00FCrich\r\n");
}

TEST_F(ClipboardScenario, TheCopyOutlivesF1AndADrop)
{
    ASSERT_TRUE(startOn(temp.write("one.log", "only row\n")));
    pressCtrlWith('C');
    press(VK_F1);
    EXPECT_EQ(clipboardNow(), L"only row\r\n");
    press(VK_F1);
    const std::wstring other = temp.write("other.log", "another\n").wstring();
    const wchar_t* paths[] = {other.c_str()};
    ASSERT_TRUE(headlessDropFiles(paths, 1));
    headlessPump();
    EXPECT_EQ(clipboardNow(), L"only row\r\n");
}

TEST_F(ClipboardScenario, AltGrTypesAndCtrlAloneDoesNot)
{
    ASSERT_TRUE(startOn(temp.write("lines.log", numberedLines(10, "line ", 4))));
    headlessKeyDown(VK_CONTROL);
    headlessType(L"q");
    headlessKeyDown(VK_MENU);
    headlessType(L"@");
    headlessKeyUp(VK_MENU);
    headlessKeyUp(VK_CONTROL);
    headlessPump();
    EXPECT_STREQ(viewer().search.searchText, "@");
}
