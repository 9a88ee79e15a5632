// Wide lines and the wheel, driven as a user would: Ctrl+Right and Ctrl+Left move by the
// page's columns less 8 and stop at both ends of the widest row, a wheel notch moves three
// lines and stops at both ends of the file, Shift+wheel and the horizontal wheel move
// sideways.
#include <string>

#include "scenario/scenario_support.h"

namespace
{

// Lines of 300 bytes: "wide NNNN" and letters; every page is 300 columns wide, so the view
// can move 300 - 89 = 211 columns right.
std::string widerLines(int count)
{
    std::string text;
    for (int k = 0; k < count; ++k) {
        std::string line = "wide " + std::to_string(10000 + k).substr(1);
        while (line.size() < 300)
            line += static_cast<char>('a' + line.size() % 26);
        text += line + "\n";
    }
    return text;
}

} // namespace

using WideLinesScenario = ScenarioTest;

TEST_F(WideLinesScenario, CtrlRightAndCtrlLeftMoveByThePageLessEightColumns)
{
    ASSERT_TRUE(startOn(temp.write("wide.txt", widerLines(50))));
    const LayoutState& layout = viewer().layout;
    pressWith(VK_CONTROL, VK_LEFT);
    EXPECT_EQ(layout.columnOffset, 0) << "Ctrl+Left at the left end";
    pressWith(VK_CONTROL, VK_RIGHT);
    EXPECT_EQ(layout.columnOffset, 81);
    pressWith(VK_CONTROL, VK_RIGHT);
    EXPECT_EQ(layout.columnOffset, 162);
    pressWith(VK_CONTROL, VK_RIGHT);
    EXPECT_EQ(layout.columnOffset, 211) << "stops with the row's end at the right edge";
    pressWith(VK_CONTROL, VK_RIGHT);
    EXPECT_EQ(layout.columnOffset, 211) << "Ctrl+Right at the right end";
    // Byte 299 of every row is at the right edge: 'a' + 299 % 26 = 'n'.
    EXPECT_EQ(rowText(0)[299], 'n');
    EXPECT_TRUE(cellHas(0, 88, White)) << "the row's last column is drawn at the edge";
    pressWith(VK_CONTROL, VK_LEFT);
    EXPECT_EQ(layout.columnOffset, 130);
    pressWith(VK_CONTROL, VK_LEFT);
    EXPECT_EQ(layout.columnOffset, 49);
    pressWith(VK_CONTROL, VK_LEFT);
    EXPECT_EQ(layout.columnOffset, 0);
    EXPECT_EQ(viewer().page.pageStart, 0u) << "sideways moves leave the page where it is";
}

TEST_F(WideLinesScenario, AWheelNotchMovesThreeLinesAndStopsAtTheEnds)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(40, "line ", 4))));
    headlessWheel(120);
    headlessPump();
    EXPECT_EQ(rowText(0), "line 0000") << "away from the user at the top";
    headlessWheel(-120);
    headlessPump();
    EXPECT_EQ(rowText(0), "line 0003");
    headlessWheel(-120);
    headlessPump();
    EXPECT_EQ(rowText(0), "line 0006");
    headlessWheel(-120);
    headlessPump();
    EXPECT_EQ(rowText(0), "line 0008") << "the last page: lines 8 to 39";
    EXPECT_EQ(rowText(31), "line 0039");
    headlessWheel(-120);
    headlessPump();
    EXPECT_EQ(rowText(0), "line 0008") << "towards the user at the end";
    headlessWheel(120);
    headlessPump();
    EXPECT_EQ(rowText(0), "line 0005");
    headlessWheel(240);
    headlessPump();
    EXPECT_EQ(rowText(0), "line 0000") << "two notches stop at the top";
}

TEST_F(WideLinesScenario, ShiftWheelAndTheHorizontalWheelMoveSideways)
{
    ASSERT_TRUE(startOn(temp.write("wide.txt", widerLines(50))));
    const LayoutState& layout = viewer().layout;
    headlessHorizontalWheel(120);
    headlessPump();
    EXPECT_EQ(layout.columnOffset, 3) << "tilted right";
    headlessHorizontalWheel(-240);
    headlessPump();
    EXPECT_EQ(layout.columnOffset, 0) << "tilted left, stopping at column 0";
    headlessKeyDown(VK_SHIFT);
    headlessPump();
    headlessWheel(-120);
    headlessPump();
    EXPECT_EQ(layout.columnOffset, 3) << "Shift and towards the user: right";
    headlessWheel(120);
    headlessPump();
    EXPECT_EQ(layout.columnOffset, 0) << "Shift and away from the user: left";
    headlessKeyUp(VK_SHIFT);
    headlessPump();
    EXPECT_EQ(viewer().page.pageStart, 0u);
    headlessWheel(-120);
    headlessPump();
    EXPECT_EQ(rowText(0).substr(0, 9), "wide 0003") << "without Shift the wheel moves lines";
}
