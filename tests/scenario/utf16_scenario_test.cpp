// UTF-16 logs driven through the headless backend as a user would: a log written the way
// PowerShell writes one (mark, CR LF, "Zürich", CJK) shows its characters and names its
// encoding; F3 and Shift+F3 find a typed word, F4 keeps its rows, Enter and Ctrl+Enter export
// them as UTF-8 after a header that says so, Ctrl+C copies the characters, the line count and
// Ctrl+G count lines in code units, Ctrl+G finds a time in both orders, F8 cycles the
// encodings and the choice comes back with the page.
#include <cstdio>
#include <cstring>
#include <string>

#include "display/status_bar.h"
#include "document/document_opening.h"
#include "paging/line_counting.h"
#include "scenario/scenario_support.h"
#include "search/background_work.h"
#include "search/find_progress.h"
#include "support/utf16_text.h"

namespace
{

const char ZurichUtf8[] = "Z\xC3\xBCrich";
const char TokyoUtf8[] = "\xE6\x9D\xB1\xE4\xBA\xAC";

// 200 lines of "line NNN ok" after a Zürich line and a Tokyo line; line 150 (from 0) says
// "error in Zürich" instead; CR LF ends every line, and the mark comes first.
std::u16string logText()
{
    std::u16string text = u"\uFEFFstart Z\u00FCrich\r\n\u6771\u4EAC ready\r\n";
    for (int k = 2; k < 200; ++k) {
        std::string number = std::to_string(k);
        number.insert(0, 3 - number.size(), '0');
        const std::u16string digits(number.begin(), number.end());
        text += k == 150 ? u"line " + digits + u" error in Z\u00FCrich\r\n"
                         : u"line " + digits + u" ok\r\n";
    }
    return text;
}

std::string shownStatusLine()
{
    char line[StatusLineLength + 1];
    statusLine(verticalPercent(), horizontalPercent(), line);
    return line;
}

std::wstring clipboardNow()
{
    const wchar_t* text = headlessClipboard();
    return text != nullptr ? std::wstring(text) : L"<none>";
}

class Utf16Scenario : public ScenarioTest
{
  protected:
    void startOnLog(bool bigEndian = false)
    {
        std::string bytes = utf16Bytes(logText(), bigEndian);
        ASSERT_TRUE(startOn(temp.write("ps.log", bytes)));
    }

    // Ends the run with Esc, then forgets everything a new process would not have.
    void endRun()
    {
        headlessKeyPress(VK_ESCAPE);
        ASSERT_TRUE(headlessPump().quit);
        closeDocument();
        if (viewer().rowFont != nullptr)
            DeleteObject(viewer().rowFont);
        headlessStart();
        resetViewerState();
    }
};

} // namespace

TEST_F(Utf16Scenario, APowerShellLogShowsItsCharactersAndNamesItsEncoding)
{
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "BE" : "LE");
        closeDocument();
        headlessStart();
        resetViewerState();
        startOnLog(bigEndian);
        EXPECT_EQ(viewer().document.encoding,
                  bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le);
        EXPECT_EQ(rowText(0), std::string("start ") + ZurichUtf8) << "no mark shown";
        EXPECT_EQ(rowText(1), std::string(TokyoUtf8) + " ready");
        EXPECT_EQ(rowText(2), "line 002 ok");
        EXPECT_EQ(shownStatusLine().substr(18, 8), bigEndian ? "UTF-16BE" : "UTF-16LE");
        // Row 1: two wide characters take cells 0 to 3, "ready" starts at cell 5.
        EXPECT_TRUE(cellHas(1, 0, White) || cellHas(1, 1, White));
        EXPECT_TRUE(cellHas(1, 5, White));
        EXPECT_FALSE(cellHas(1, 4, White)) << "the blank after the wide pair";
    }
}

TEST_F(Utf16Scenario, F3AndShiftF3FindATypedWordAndF4KeepsItsRows)
{
    startOnLog();
    type("error");
    press(VK_F3);
    EXPECT_EQ(rowText(0), std::string("line 150 error in ") + ZurichUtf8);
    EXPECT_EQ(viewer().page.pageStart % 2, 0u);
    press(VK_F3);
    EXPECT_STREQ(statusNote(), NotFoundNote) << "the only row that holds it";
    press(VK_NEXT);
    press(VK_NEXT);
    pressWith(VK_SHIFT, VK_F3);
    EXPECT_EQ(rowText(0), std::string("line 150 error in ") + ZurichUtf8) << "found going back";

    press(VK_BACK, 5);
    headlessType(L"Z\u00FCrich");
    headlessPump();
    press(VK_F4);
    EXPECT_EQ(rowText(0), std::string("start ") + ZurichUtf8);
    EXPECT_EQ(rowText(1), std::string("line 150 error in ") + ZurichUtf8);
    EXPECT_EQ(viewer().page.rowLength[2], 0) << "no other row holds it";
}

TEST_F(Utf16Scenario, EnterAndCtrlEnterExportTheRowsAsUtf8AfterAHeaderThatSaysSo)
{
    startOnLog();
    headlessType(L"z\u00FCrich");
    headlessPump();
    press(VK_F6);
    press(VK_RETURN);
    std::string exported = TempFolder::read(temp.path() / "Tavrune.txt");
    EXPECT_NE(exported.find("ps.log ["), std::string::npos) << exported;
    EXPECT_NE(exported.find("] (UTF-16LE, written as UTF-8)\r\n\r\nstart Z\xC3\xBCrich\r\n"),
              std::string::npos)
        << exported;
    pressWith(VK_CONTROL, VK_RETURN);
    for (int slices = 0; slices < 1000 && backgroundWorkPending(); ++slices)
        headlessPump();
    exported = TempFolder::read(temp.path() / "Tavrune.txt");
    EXPECT_NE(exported.find("start Z\xC3\xBCrich\r\nline 150 error in Z\xC3\xBCrich\r\n"),
              std::string::npos)
        << exported;
}

TEST_F(Utf16Scenario, CtrlCCopiesTheCharacters)
{
    startOnLog();
    pressWith(VK_CONTROL, 'C');
    const std::wstring start = L"start Z\u00FCrich\r\n\u6771\u4EAC ready\r\nline 002 ok\r\n";
    EXPECT_EQ(clipboardNow().substr(0, start.size()), start) << "the page's rows";
}

TEST_F(Utf16Scenario, TheLineCountAndCtrlGCountLinesInCodeUnits)
{
    startOnLog();
    for (int slices = 0; lineCountRunning() && slices < 100000; ++slices)
        runLineCountSlice();
    EXPECT_TRUE(lineCountComplete());
    EXPECT_EQ(viewer().lineCount.lineEnds, 200u);
    pressWith(VK_CONTROL, 'G');
    headlessType(L"151");
    headlessPump();
    press(VK_RETURN);
    EXPECT_EQ(rowText(0), std::string("line 150 error in ") + ZurichUtf8);
}

TEST_F(Utf16Scenario, CtrlGFindsATimeInBothOrders)
{
    // A line a second from 2026-12-24 10:00:00, "2026-12-24 HH:MM:SS Zürich NNNNN" and CR LF:
    // 34 units, 68 bytes. 11:00:00 is line 3601, at 68 x 3600 after the mark (LE) or the
    // file's start (BE, told by its zero bytes).
    std::u16string lines;
    for (int k = 0; k < 20000; ++k) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-12-24 %02d:%02d:%02d", 10 + k / 3600, k / 60 % 60,
                      k % 60);
        std::string number = std::to_string(k);
        number.insert(0, 5 - number.size(), '0');
        lines += std::u16string(stamp, stamp + std::strlen(stamp)) + u" Z\u00FCrich " +
                 std::u16string(number.begin(), number.end()) + u"\r\n";
    }
    struct Case {
        const char* file;
        bool bigEndian;
        std::u16string mark;
        TextEncoding detected;
        FileOffset landing;
    };
    const Case cases[] = {{"le.log", false, u"\uFEFF", TextEncoding::Utf16Le, 2 + 68u * 3600},
                          {"be.log", true, u"", TextEncoding::Utf16Be, 68u * 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(startOn(temp.write(c.file, utf16Bytes(c.mark + lines, c.bigEndian))));
        EXPECT_EQ(viewer().document.encoding, c.detected);
        pressWith(VK_CONTROL, 'G');
        headlessType(L"11:00");
        headlessPump();
        press(VK_RETURN);
        EXPECT_EQ(viewer().page.pageStart, c.landing);
        EXPECT_EQ(rowText(0), std::string("2026-12-24 11:00:00 ") + ZurichUtf8 + " 03600");
        endRun();
    }
}

TEST_F(Utf16Scenario, F8CyclesTheEncodingsKeepingThePlaceAndTheChoiceComesBack)
{
    startOnLog();
    press(VK_DOWN, 3);
    const FileOffset place = viewer().page.pageStart;
    press(VK_F8);
    EXPECT_EQ(viewer().document.encoding, TextEncoding::Utf8);
    EXPECT_EQ(shownStatusLine().substr(18, 12), "UTF-8 chosen");
    EXPECT_EQ(viewer().page.pageStart, place) << "the page keeps its place";
    EXPECT_EQ(rowText(0).substr(0, 3), "l i") << "the bytes read as UTF-8, NULs as blanks";
    press(VK_F8);
    EXPECT_EQ(shownStatusLine().substr(18, 11), "1252 chosen");
    press(VK_F8);
    EXPECT_EQ(shownStatusLine().substr(18, 15), "UTF-16LE chosen");
    EXPECT_EQ(rowText(0), "line 003 ok");
    press(VK_F8);
    EXPECT_EQ(viewer().document.encoding, TextEncoding::Utf16Be);
    press(VK_F8);
    EXPECT_FALSE(viewer().document.encodingChosen);
    EXPECT_EQ(shownStatusLine().substr(18, 9), "UTF-16LE ");
    EXPECT_EQ(rowText(0), "line 003 ok");

    // UTF-16BE chosen, then the run ends: the next start on the file comes back in it.
    press(VK_F8, 4);
    ASSERT_EQ(viewer().document.encoding, TextEncoding::Utf16Be);
    endRun();
    startOnLog();
    EXPECT_EQ(viewer().document.encoding, TextEncoding::Utf16Be);
    EXPECT_TRUE(viewer().document.encodingChosen);
    EXPECT_EQ(viewer().page.pageStart, place);
}
