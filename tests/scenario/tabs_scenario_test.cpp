// A tab-separated log, driven as a user would: the fields after each tab start at the next
// multiple of 8 columns in a byte file and in a UTF-8 file, End on a cursor row counts the
// tab's columns, a typed blank matches a tab, and the export writes the rows' own tabs.
#include <string>

#include "document/document_opening.h"
#include "scenario/scenario_support.h"

class TabsScenario : public ScenarioTest
{
  protected:
    // Whether a cell of a row shows ink: a glyph of only slanted strokes (x, y) has no pixel
    // of the full text colour.
    static bool cellInked(int row, int column)
    {
        return pixelsOtherThan(Black, RECT{cellLeft(column), rowTop(row), cellLeft(column + 1),
                                           rowTop(row + 1)}) > 0;
    }

    // Whether cells first..last - 1 of a row are all blank.
    static bool cellsBlank(int row, int first, int last)
    {
        for (int column = first; column < last; ++column)
            if (cellInked(row, column))
                return false;
        return true;
    }
};

TEST_F(TabsScenario, FieldsAfterATabStartAtTheNextTabStop)
{
    for (const char* name : {"bytes.tsv", "utf8.tsv"}) {
        SCOPED_TRACE(name);
        const bool utf8 = std::string(name) == "utf8.tsv";
        // The first field is "é", one column: in the UTF-8 file an e and a combining acute,
        // in the Windows-1252 one its byte.
        const std::string first = utf8 ? "e\xCC\x81" : "\xE9";
        headlessStart();
        resetViewerState();
        ASSERT_TRUE(startOn(
            temp.write(name, first + "\tab\tlonger field\tz\n" + "12345678\tx\n" + "\t\ty\n")));
        EXPECT_EQ(viewer().document.utf8, utf8);
        EXPECT_TRUE(cellHas(0, 0, White));
        EXPECT_TRUE(cellsBlank(0, 1, 8));
        EXPECT_TRUE(cellHas(0, 8, White)) << "a";
        EXPECT_TRUE(cellHas(0, 9, White)) << "b";
        EXPECT_TRUE(cellsBlank(0, 10, 16));
        EXPECT_TRUE(cellHas(0, 16, White)) << "longer field, 12 columns";
        EXPECT_TRUE(cellHas(0, 27, White));
        EXPECT_TRUE(cellsBlank(0, 28, 32));
        EXPECT_TRUE(cellHas(0, 32, White)) << "z";
        EXPECT_TRUE(cellsBlank(1, 8, 16)) << "a tab at a stop takes all 8 columns";
        EXPECT_TRUE(cellInked(1, 16)) << "x";
        EXPECT_TRUE(cellsBlank(2, 0, 16));
        EXPECT_TRUE(cellInked(2, 16)) << "y after a row of tabs";
        closeDocument();
    }
}

TEST_F(TabsScenario, EndBlankSearchAndExportFollowTheTabs)
{
    const std::string wide = "id\t" + std::string(100, 'w') + "\tend";
    ASSERT_TRUE(startOn(temp.write("wide.tsv", "a\tb\n" + wide + "\n")));
    headlessMovePointerToClient(cellCenter(1, 3).x, cellCenter(1, 3).y);
    headlessButtonDown(MouseButton::Left);
    headlessButtonUp(MouseButton::Left);
    headlessPump();
    ASSERT_EQ(viewer().layout.cursorRow, 1);
    // "id" and a tab: 8 columns; 100 letters to column 108, a tab to 112, "end" to 115.
    press(VK_END);
    EXPECT_EQ(viewer().layout.columnOffset, 115 - 89);
    EXPECT_TRUE(cellHas(1, 88, CursorText)) << "the row's last letter at the right edge";
    EXPECT_FALSE(cellHas(1, 89 - 4 - 3, CursorText)) << "the tab's blanks before \"end\"";
    press(VK_HOME);

    headlessType(L"a b");
    headlessPump();
    EXPECT_EQ(rowBackground(0), MatchBackground) << "a typed blank matches the tab";
    EXPECT_TRUE(cellHas(0, 0, Red));
    EXPECT_TRUE(cellHas(0, 8, Red)) << "the mark covers the tab's columns to b";
    headlessKeyPress(VK_RETURN);
    headlessPump();
    const std::string exported = TempFolder::read(temp.path() / "Tavrune.txt");
    EXPECT_NE(exported.find("\r\na\tb\r\n"), std::string::npos) << "the row's own tab";
}
