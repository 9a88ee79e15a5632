// UTF-8 logs driven through the headless backend: the cells of a row scrolled one column at a
// time hold the glyphs of the expected characters (each compared with the glyph drawn alone),
// search marks after multi-byte characters, the status bar's mark, and a Windows-1252 log
// shown byte by byte as before. A cell is 10 x 18 pixels; the 89 cells of a row start at x = 5.
#include <string>
#include <vector>

#include "document/document_opening.h"
#include "display/status_bar.h"
#include "display/status_marks.h"
#include "platform/posix/surface.h"
#include "scenario/scenario_support.h"

namespace fs = std::filesystem;

namespace
{

constexpr char32_t WideTail = U'.';

// Row 0: "Zürich→Лог日本語" then x up to 120 columns, so the page scrolls sideways.
// Its columns: Z ü r i c h → Л о г 日 . 本 . 語 . x x ...
const std::u32string RowZeroColumns = U"Z\u00FCrich\u2192\u041B\u043E\u0433\u65E5.\u672C.\u8A9E.";

std::string utf8Log()
{
    std::string text = "Z\xC3\xBCrich\xE2\x86\x92\xD0\x9B\xD0\xBE\xD0\xB3"
                       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E" +
                       std::string(120 - RowZeroColumns.size(), 'x') + "\n";
    text += "\xE6\x97\xA5\xE6\x9C\xAC Z\xC3\xBCrich error here\n";
    for (int k = 2; k < 40; ++k)
        text += "line " + std::to_string(k) + "\n";
    return text;
}

// The pixels of a character drawn alone in rowFont, white on black, centred in `cells` cells.
std::vector<COLORREF> glyphAlone(char32_t code, int cells)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 10 * cells, 18);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, viewer().rowFont);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, Black);
    SetTextColor(dc, White);
    RECT area{0, 0, 10 * cells, 18};
    const wchar_t text[] = {static_cast<wchar_t>(code), L'\0'};
    DrawTextW(dc, text, 1, &area, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    const Surface* surface = bitmapSurface(bitmap);
    std::vector<COLORREF> pixels(surface->pixels, surface->pixels + 10 * cells * 18);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// The window's pixels of `cells` cells of a row from a column on.
std::vector<COLORREF> cellPixels(int row, int column, int cells)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 10 * cells; ++x)
            pixels.push_back(headlessPixel(cellLeft(column) + x, rowTop(row) + y));
    return pixels;
}

// Cell i of row 0 at a column offset: the character of its column, a blank for the half of a
// wide character cut by either edge.
char32_t expectedCell(int32_t offset, int32_t cell, int32_t lastCell)
{
    const size_t column = static_cast<size_t>(offset + cell);
    if (column >= RowZeroColumns.size())
        return U'x';
    const char32_t code = RowZeroColumns[column];
    const bool wideStart =
        column + 1 < RowZeroColumns.size() && RowZeroColumns[column + 1] == WideTail;
    if ((code == WideTail && cell == 0) || (wideStart && cell == lastCell))
        return U' ';
    return code;
}

// Status line position p is drawn from x = 4 + 10 p; the mark takes positions 18 to 22, where
// the line-number mark stands when it is off.
bool utf8MarkShown()
{
    char line[StatusLineLength + 1];
    statusLine(verticalPercent(), horizontalPercent(), line);
    return std::string(line + 18, 5) == encodingName(TextEncoding::Utf8) &&
           statusInk(4 + 10 * 18, 4 + 10 * 23);
}

class Utf8Scenario : public ScenarioTest
{
};

TEST_F(Utf8Scenario, ScrollingRightOneColumnAtATimeShowsTheCharactersOfTheColumns)
{
    ASSERT_TRUE(startOn(temp.write("utf8.log", utf8Log())));
    ASSERT_TRUE(viewer().document.utf8);
    EXPECT_EQ(viewer().page.widestRow, 120u);
    const int32_t lastCell = viewer().layout.columnCount - 1;
    for (int32_t offset = 0; offset <= 16; ++offset) {
        SCOPED_TRACE(offset);
        ASSERT_EQ(viewer().layout.columnOffset, offset);
        for (int32_t cell = 0; cell < 16; ++cell) {
            const char32_t code = expectedCell(offset, cell, lastCell);
            if (code == WideTail)
                continue;
            const bool wide = expectedCell(offset, cell + 1, lastCell) == WideTail;
            SCOPED_TRACE(cell);
            EXPECT_EQ(cellPixels(0, cell, wide ? 2 : 1), glyphAlone(code, wide ? 2 : 1));
        }
        headlessKeyPress(VK_RIGHT);
        headlessPump();
    }
}

TEST_F(Utf8Scenario, TheWideCharactersCutByTheRightEdgeShowABlank)
{
    std::string row = std::string(88, 'a') + "\xE6\x97\xA5" + "tail\n";
    ASSERT_TRUE(startOn(temp.write("edge.log", row)));
    EXPECT_EQ(cellPixels(0, 88, 1), glyphAlone(U' ', 1));
    headlessKeyPress(VK_RIGHT);
    headlessPump();
    EXPECT_EQ(cellPixels(0, 87, 2), glyphAlone(U'\u65E5', 2));
}

TEST_F(Utf8Scenario, MarksCoverAMatchAfterMultiByteCharacters)
{
    ASSERT_TRUE(startOn(temp.write("utf8.log", utf8Log())));
    headlessType(L"error");
    headlessPump();
    // Row 1: 日 本 take columns 0 to 3, "Zürich" 5 to 10, "error" 12 to 16.
    // Red ink: red well above green, which neither the orange background (242, 170, 25) nor
    // black text blended over it reach.
    auto hasRed = [](int column) {
        for (COLORREF pixel : cellPixels(1, column, 1)) {
            if (static_cast<int>(pixel & 0xFF) - static_cast<int>((pixel >> 8) & 0xFF) > 120)
                return true;
        }
        return false;
    };
    EXPECT_EQ(headlessPixel(cellLeft(80), rowTop(1) + 9), MatchBackground);
    for (int column = 0; column < 20; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(hasRed(column), column >= 12 && column <= 16);
    }
}

TEST_F(Utf8Scenario, TheStatusBarMarksAUtf8FileAndADropOfAnotherClearsIt)
{
    ASSERT_TRUE(startOn(temp.write("utf8.log", utf8Log())));
    EXPECT_TRUE(utf8MarkShown());
    const std::wstring path = temp.write("cp1252.log", "Z\xFCrich\n").wstring();
    const wchar_t* paths[] = {path.c_str()};
    ASSERT_TRUE(headlessDropFiles(paths, 1));
    headlessPump();
    EXPECT_FALSE(viewer().document.utf8);
    EXPECT_FALSE(utf8MarkShown());
}

TEST_F(Utf8Scenario, AWindows1252LogShowsOneCharacterPerByteAsBefore)
{
    // Z ü r i c h, the euro sign and the UTF-8 bytes of "ü" as two characters: Ã ¼.
    ASSERT_TRUE(startOn(temp.write("cp1252.log", "Z\xFCrich \x80 \xC3\xBC\n")));
    EXPECT_FALSE(viewer().document.utf8);
    EXPECT_FALSE(utf8MarkShown());
    const std::u32string cells = U"Z\u00FCrich \u20AC \u00C3\u00BC";
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(cellPixels(0, static_cast<int>(cell), 1), glyphAlone(cells[cell], 1));
    }
    EXPECT_EQ(viewer().page.widestRow, 89u);
}

TEST_F(Utf8Scenario, ARightDragStopsWhenTheWidestRowEndsAtTheRightEdgeInColumns)
{
    // 60 wide characters: 180 bytes, 120 columns; 89 are visible, so the view stops at 31.
    std::string row;
    for (int k = 0; k < 60; ++k)
        row += "\xE6\x97\xA5";
    ASSERT_TRUE(startOn(temp.write("wide.log", row + "\n")));
    pointAt(15, 85);
    headlessButtonDown(MouseButton::Right);
    headlessPump();
    EXPECT_TRUE(viewer().input.dragRight);
    headlessAdvance(1000);
    EXPECT_EQ(viewer().layout.columnOffset, 31);
    EXPECT_EQ(horizontalPercent(), 100);
    headlessButtonUp(MouseButton::Right);
    headlessPump();
    EXPECT_EQ(cellPixels(0, 87, 2), glyphAlone(U'\u65E5', 2));
}

TEST_F(Utf8Scenario, AnExportWritesTheRowsBytesUnchanged)
{
    const fs::path log = temp.write("utf8.log", utf8Log());
    ASSERT_TRUE(startOn(log));
    headlessType(L"error");
    headlessKeyPress(VK_RETURN);
    headlessPump();
    const std::string written = TempFolder::read(log.parent_path() / "Tavrune.txt");
    EXPECT_NE(written.find("\r\n\r\n\xE6\x97\xA5\xE6\x9C\xAC Z\xC3\xBCrich error here\r\n"),
              std::string::npos)
        << written;
}

TEST_F(Utf8Scenario, ACombiningMarkIsDrawnOverItsLetterInOneCell)
{
    ASSERT_TRUE(startOn(temp.write("marks.log", "Cafe\xCC\x81 ok\n")));
    EXPECT_NE(cellPixels(0, 3, 1), glyphAlone(U'e', 1));
    EXPECT_EQ(cellPixels(0, 4, 1), glyphAlone(U' ', 1));
    EXPECT_EQ(cellPixels(0, 5, 1), glyphAlone(U'o', 1));
}

TEST_F(Utf8Scenario, TheHelpTextNamesNoEncodingAndF1BackShowsTheLogAsUtf8Again)
{
    ASSERT_TRUE(startOn(temp.write("utf8.log", utf8Log())));
    for (int k = 0; k < 11; ++k)
        headlessKeyPress(VK_RIGHT);
    headlessPump();
    headlessKeyPress(VK_F1);
    headlessPump();
    EXPECT_TRUE(viewer().document.sampleAscii) << "the help text is plain ASCII";
    EXPECT_FALSE(utf8MarkShown()) << "nothing tells its encoding";
    headlessKeyPress(VK_F1);
    headlessPump();
    EXPECT_TRUE(viewer().document.utf8);
    EXPECT_TRUE(utf8MarkShown());
    EXPECT_EQ(viewer().layout.columnOffset, 11);
    EXPECT_EQ(cellPixels(0, 1, 2), glyphAlone(U'\u672C', 2))
        << "column 12 holds the second ideograph";
}

} // namespace
