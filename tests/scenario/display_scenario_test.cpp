// The painted window read back pixel by pixel on the headless backend: the status bar, the
// cursor row, rows matching the typed search text with their marked cells, and the green
// flash after an export. A cell is 10 x 18 pixels; the 89 cells of a row start at x = 5.
#include <cstring>
#include <string>

#include "display/row_drawing.h"
#include "display/status_bar.h"
#include "scenario/scenario_support.h"
#include "state/redraw.h"
#include "state/status_note.h"
#include "state/text.h"

namespace fs = std::filesystem;

namespace
{

// 40 lines; lines 3 and 20 hold "error", line 16 is the middle row's.
std::string logText()
{
    std::string text;
    for (int k = 0; k < 40; ++k) {
        if (k == 3)
            text += "disk error on sda\n";
        else if (k == 20)
            text += "x error\n";
        else if (k == 16)
            text += "middle row\n";
        else
            text += "line " + std::to_string(k) + "\n";
    }
    return text;
}

class DisplayScenarioTest : public ScenarioTest
{
  protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        log = temp.write("app.log", logText());
        ASSERT_TRUE(startOn(log));
    }

    static void pressEnter()
    {
        headlessKeyPress(VK_RETURN);
        headlessPump();
    }

    // Blanks the first cells of row 0 in the row store only: the window shows the change
    // once it is repainted, and keeps "line 0" while it is not.
    static void blankRowZeroInTheStore()
    {
        viewer().page.loadMode = LoadMode::Reload;
        requestRedraw();
        headlessPump();
        std::memcpy(viewer().page.rowText[0], "      ", 6);
    }

    static bool rowZeroRepainted() { return !cellHas(0, 0, White); }

    fs::path log;
};

TEST_F(DisplayScenarioTest, StatusBarIsAGradientWithBlackEnds)
{
    for (int y = 0; y < 18; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(headlessPixel(4, StatusTop + y), gradientColor(y));
        EXPECT_EQ(headlessPixel(890, StatusTop + y), gradientColor(y));
        EXPECT_EQ(headlessPixel(895, StatusTop + y), gradientColor(y));
        EXPECT_EQ(headlessPixel(3, StatusTop + y), Black);
        EXPECT_EQ(headlessPixel(896, StatusTop + y), Black);
    }
}

// With an empty search text the hint stands where the search line goes, until the first
// typed character.
TEST_F(DisplayScenarioTest, StatusBarShowsThePercentagesAndTheSearchLine)
{
    // Status line position 4 is the first percent sign; the hint's 23 characters are centred
    // in 4..778, at 276..506.
    EXPECT_TRUE(statusInk(44, 54));
    EXPECT_TRUE(statusInk(276, 286));
    EXPECT_TRUE(statusInk(496, 506));
    EXPECT_FALSE(statusInk(508, 600));
    headlessType(L"x");
    headlessPump();
    // "x|" is centred in 4..778: 381..401.
    EXPECT_FALSE(statusInk(276, 378)) << "the hint went at the first typed character";
    EXPECT_TRUE(statusInk(386, 396));
    EXPECT_FALSE(statusInk(402, 600));
}

TEST_F(DisplayScenarioTest, SizeNoteMovesTheSearchLineRight)
{
    viewer().document.sizeUnknown = true;
    viewer().document.unknownSizeHundredths = 100;
    requestRedraw();
    headlessPump();
    // The note " (100%)" takes positions 10 to 16; the hint is centred in 4..834 now, at
    // 304..534.
    EXPECT_TRUE(statusInk(124, 174));
    EXPECT_FALSE(statusInk(276, 300));
    EXPECT_TRUE(statusInk(304, 314));
    EXPECT_TRUE(statusInk(524, 534));
}

TEST_F(DisplayScenarioTest, PlainRowsAreWhiteOnBlack)
{
    EXPECT_EQ(rowBackground(0), Black);
    EXPECT_TRUE(cellHas(0, 0, White)); // the l of "line 0"
    EXPECT_FALSE(cellHas(0, 10, White));
}

TEST_F(DisplayScenarioTest, InsertTogglesTheMiddleRowAsCursorRow)
{
    headlessKeyPress(VK_INSERT);
    headlessPump();
    EXPECT_EQ(viewer().layout.cursorRow, 16);
    EXPECT_EQ(rowBackground(16), CursorBackground);
    EXPECT_TRUE(cellHas(16, 0, CursorText));
    EXPECT_EQ(headlessPixel(2, rowTop(16) + 9), Black); // left of the cells
    EXPECT_EQ(rowBackground(15), Black);

    headlessKeyPress(VK_INSERT);
    headlessPump();
    EXPECT_EQ(viewer().layout.cursorRow, -1);
    EXPECT_EQ(rowBackground(16), Black);
    EXPECT_TRUE(cellHas(16, 0, White));
}

TEST_F(DisplayScenarioTest, CursorRowTogglesAtTheMiddleOfAnyPage)
{
    const std::pair<int32_t, int32_t> cases[] = {{32, 16}, {33, 16}, {1, 0}};
    for (const auto& [rowCount, middle] : cases) {
        SCOPED_TRACE(rowCount);
        viewer().layout.rowCount = rowCount;
        toggleCursorRow();
        EXPECT_EQ(viewer().layout.cursorRow, middle);
        EXPECT_EQ(rowBackground(middle), CursorBackground);
        toggleCursorRow();
        EXPECT_EQ(viewer().layout.cursorRow, -1);
        EXPECT_EQ(rowBackground(middle), Black);
    }
}

TEST_F(DisplayScenarioTest, ToggleOffRedrawsTheRowThatHadTheCursor)
{
    viewer().layout.cursorRow = 5;
    requestRedraw();
    headlessPump();
    EXPECT_EQ(rowBackground(5), CursorBackground);
    headlessKeyPress(VK_INSERT);
    headlessPump();
    EXPECT_EQ(viewer().layout.cursorRow, -1);
    EXPECT_EQ(rowBackground(5), Black);
    EXPECT_TRUE(cellHas(5, 0, White));
}

TEST_F(DisplayScenarioTest, PaintReadsTheFileOnlyForAStalePage)
{
    // A row changed in the store shows as long as the page is Current, and goes on reload.
    std::memcpy(viewer().page.rowText[0], "      ", 6);
    requestRedraw();
    headlessPump();
    EXPECT_FALSE(cellHas(0, 0, White));
    viewer().page.loadMode = LoadMode::Reload;
    requestRedraw();
    headlessPump();
    EXPECT_TRUE(cellHas(0, 0, White));
    EXPECT_EQ(viewer().page.loadMode, LoadMode::Current);
}

TEST_F(DisplayScenarioTest, MatchingRowsAreOrangeWithRedMarks)
{
    type("err");
    EXPECT_EQ(std::string(viewer().search.searchText), "err");
    // Row 3 is "disk error on sda": cells 5 to 7 hold the match.
    EXPECT_EQ(rowBackground(3), MatchBackground);
    EXPECT_TRUE(cellHas(3, 5, Red));
    EXPECT_TRUE(cellHas(3, 7, Red));
    EXPECT_FALSE(cellHas(3, 8, Red));
    EXPECT_FALSE(cellHas(3, 4, Red));
    EXPECT_TRUE(cellHas(3, 0, Black)); // d in the match text colour
    EXPECT_EQ(rowBackground(20), MatchBackground);
    EXPECT_EQ(rowBackground(2), Black);
}

TEST_F(DisplayScenarioTest, MatchingCursorRowHasWhiteMarks)
{
    type("mid");
    headlessKeyPress(VK_INSERT);
    headlessPump();
    // Row 16 is "middle row".
    EXPECT_EQ(rowBackground(16), CursorMatchBackground);
    EXPECT_TRUE(cellHas(16, 0, White));
    EXPECT_TRUE(cellHas(16, 2, White));
    EXPECT_FALSE(cellHas(16, 3, White));
    EXPECT_TRUE(cellHas(16, 3, CursorText));
}

TEST_F(DisplayScenarioTest, FlashShowsTheExportedMatchingRowsGreenUntilTheTick)
{
    type("err");
    pressEnter();
    EXPECT_TRUE(viewer().search.exportFlash);
    EXPECT_EQ(rowBackground(3), FlashBackground);
    EXPECT_EQ(rowBackground(20), FlashBackground);
    EXPECT_EQ(rowBackground(4), Black);
    std::string exported = TempFolder::read(temp.path() / "Tavrune.txt");
    EXPECT_NE(exported.find("\r\n\r\ndisk error on sda\r\nx error\r\n"), std::string::npos);

    headlessAdvance(499);
    EXPECT_EQ(rowBackground(3), FlashBackground);
    headlessAdvance(1);
    EXPECT_FALSE(viewer().search.exportFlash);
    EXPECT_EQ(rowBackground(3), MatchBackground);

    // The tick stopped its timer: no further ticks repaint the window.
    blankRowZeroInTheStore();
    headlessAdvance(1500);
    EXPECT_FALSE(rowZeroRepainted());
}

TEST_F(DisplayScenarioTest, FlashOfAPageWithoutMatchesIsWholeAndEndsOnAKey)
{
    pressEnter();
    for (int row : {0, 16, 31}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rowBackground(row), FlashBackground);
    }
    headlessKeyPress(VK_SHIFT);
    headlessPump();
    EXPECT_FALSE(viewer().search.exportFlash);
    EXPECT_EQ(rowBackground(0), Black);
}

TEST_F(DisplayScenarioTest, FixedTextsStandAtTheRightEnd)
{
    // The credit's 11 cells start at W - 225 = 675, the year span's 9 at W - 105 = 795.
    EXPECT_FALSE(statusInk(600, 674));
    EXPECT_TRUE(statusInk(675, 685));
    EXPECT_TRUE(statusInk(775, 785));
    EXPECT_FALSE(statusInk(787, 794));
    EXPECT_TRUE(statusInk(795, 805));
    EXPECT_TRUE(statusInk(875, 885));
    EXPECT_FALSE(statusInk(887, 896));
}

TEST_F(DisplayScenarioTest, ALongNoteTakesTheFixedTextsPlaceUntilTheNextKey)
{
    // Ink in the gap between the credit and the year span can only be the note's.
    showStatusNote("a note that runs on past the place of the author credit");
    requestRedraw();
    headlessPump();
    EXPECT_TRUE(statusInk(520, 530));
    EXPECT_TRUE(statusInk(788, 794));
    headlessKeyPress(VK_SHIFT);
    headlessPump();
    EXPECT_FALSE(statusInk(520, 530));
    EXPECT_FALSE(statusInk(787, 794));
    EXPECT_TRUE(statusInk(795, 805));
}

TEST_F(DisplayScenarioTest, AmpersandsAreDrawnAsTheyAre)
{
    // Read as prefixes, "&&&&" would show two characters and shift the centred text.
    std::memcpy(viewer().page.rowText[0], "&&&&  ", 6);
    headlessType(L"&");
    headlessPump();
    EXPECT_EQ(std::string(viewer().search.searchText), "&");
    RECT fourthCell{cellLeft(3) + 2, rowTop(0), cellLeft(4) - 2, rowTop(0) + 18};
    EXPECT_GT(pixelsOtherThan(MatchBackground, fourthCell), 0);
    // "&|" is centred in 4..778: the ampersand lies at 381..391, left of the bar.
    EXPECT_TRUE(statusInk(381, 386));
}

struct RedrawCase {
    const char* name;
    const char* search;   // before the key
    const wchar_t* typed; // the characters typed, or null for the key
    WPARAM key;
    const char* after;
    bool repainted;
};

TEST_F(DisplayScenarioTest, SearchKeysRedrawWhenTheyMayChangeTheText)
{
    static const std::string full(SearchLimit, 'q');
    const char* const Full = full.c_str();
    const RedrawCase cases[] = {
        {"a letter", "", L"q", 0, "q", true},
        {"a control character types nothing", "", L"	", 0, "", false},
        {"a letter into a full text", Full, L"q", 0, Full, false},
        {"a letter key without its character", "", nullptr, 'Q', "", false},
        {"Backspace", "zq", nullptr, VK_BACK, "z", true},
        {"Backspace on an empty text", "", nullptr, VK_BACK, "", false},
    };
    for (const RedrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(viewer().search.searchText, 0, SearchCapacity);
        std::memcpy(viewer().search.searchText, c.search, std::strlen(c.search));
        blankRowZeroInTheStore();
        if (c.typed != nullptr)
            headlessType(c.typed);
        else
            headlessKeyPress(static_cast<int>(c.key));
        headlessPump();
        EXPECT_EQ(std::string(viewer().search.searchText), c.after);
        EXPECT_EQ(rowZeroRepainted(), c.repainted);
    }
}

TEST_F(DisplayScenarioTest, OnlyAPaintAfterAResizeClearsTheGapBelowTheRows)
{
    // Row 31 ends at y = 577 and the status bar starts at 597.
    HDC dc = GetDC(viewer().mainWindow);
    HBRUSH brush = CreateSolidBrush(White);
    HGDIOBJ previous = SelectObject(dc, brush);
    Rectangle(dc, 0, 580, 900, 595);
    SelectObject(dc, previous);
    DeleteObject(brush);
    ReleaseDC(viewer().mainWindow, dc);

    requestRedraw();
    headlessPump();
    EXPECT_EQ(headlessPixel(450, 587), White);

    viewer().input.eraseBackground = true;
    requestRedraw();
    headlessPump();
    EXPECT_EQ(headlessPixel(450, 587), Black);
    EXPECT_FALSE(viewer().input.eraseBackground);
}

TEST_F(DisplayScenarioTest, ExportThatCannotBeWrittenShowsANoteAndNoFlash)
{
    // A folder where the export file would be: it cannot be opened for appending, by anyone.
    fs::create_directory(temp.path() / "Tavrune.txt");
    type("err");
    pressEnter();
    EXPECT_FALSE(viewer().search.exportFlash);
    for (int row : {3, 20}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rowBackground(row), MatchBackground);
    }
    // The temporary folder is longer than the note's columns: it keeps its start and its
    // end around "...", and the note fills exactly the columns the status bar draws.
    const std::string note = statusNote();
    const std::string folder = temp.path().string() + "/";
    const std::string prefix = "export not written: ";
    EXPECT_EQ(note.size(), static_cast<size_t>(statusNoteRoom())) << note;
    EXPECT_EQ(note.rfind(prefix + folder.substr(0, 4), 0), 0u) << note;
    EXPECT_NE(note.find("..."), std::string::npos) << note;
    EXPECT_EQ(note.substr(note.size() - 8), folder.substr(folder.size() - 8)) << note;
    // The note stands right of the search line, where the status bar is otherwise plain.
    EXPECT_TRUE(statusInk(480, 600));
    headlessAdvance(600);
    EXPECT_TRUE(statusInk(480, 600));
    EXPECT_EQ(rowBackground(3), MatchBackground);
    EXPECT_EQ(TempFolder::read(log), logText());
    EXPECT_TRUE(fs::is_empty(temp.path() / "Tavrune.txt"));

    headlessKeyPress(VK_SHIFT);
    headlessPump();
    EXPECT_FALSE(statusInk(480, 600));
}

} // namespace
