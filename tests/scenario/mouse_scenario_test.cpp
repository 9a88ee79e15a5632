// Drag scrolling and the cursor row under the pointer, driven through the headless backend:
// the timer and its ticks, the edge zones, the release outside the window (the pointer is
// captured during a drag), the corner zone, the status bar, the left click and the repaints
// of a cursor row that follows the pointer.
#include <cstdint>
#include <string>

#include "mouse/drag_scrolling.h"
#include "scenario/scenario_support.h"

namespace
{

// The backend is asked for the due time of its next timer, with UINT64_MAX standing for none. The
// question names no timer, so the answer speaks for the drag timer only while no other timer is
// pending in the scenario.
bool dragTimerRuns()
{
    return nextTimerDueMs() != UINT64_MAX;
}

} // namespace

using MouseScenario = ScenarioTest;

TEST_F(MouseScenario, DragNearTheBottomScrollsAtTicksUntilMovedAwayOrReleased)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    // A reference, not a copy, so each check below reads the state as the last pump left it.
    const InputState& input = viewer().input;

    pointAt(15, 40);
    headlessButtonDown(MouseButton::Right);
    headlessPump();
    EXPECT_TRUE(input.dragScrolling);
    EXPECT_FALSE(input.dragTimerOn) << "the middle of the page arms nothing";
    EXPECT_FALSE(dragTimerRuns());

    pointAt(29, 40);
    headlessPump();
    EXPECT_TRUE(input.dragDown);
    EXPECT_TRUE(dragTimerRuns());
    // Taken before the clock moves, this fixes the phase of the ticks. If the timer is armed at
    // time T, the first tick is due at T + 10.
    const uint64_t firstTick = nextTimerDueMs();
    headlessAdvance(10);
    EXPECT_EQ(rowText(0), "line 0001");
    headlessAdvance(30);
    EXPECT_EQ(rowText(0), "line 0004") << "one line per tick";

    pointAt(15, 40);
    headlessPump();
    headlessAdvance(50);
    EXPECT_EQ(rowText(0), "line 0004") << "the middle of the page stops the scrolling";
    // Leaving the edge stops the scrolling but not the timer, which keeps ticking idly until the
    // button is released.
    EXPECT_TRUE(input.dragTimerOn);

    // Half a period on, back to the edge: the running timer is reused, not started again.
    headlessAdvance(5);
    pointAt(30, 40);
    headlessPump();
    // The clock now stands at T + 95. A timer that kept running is due at T + 100, 90 ms after the
    // first tick, which leaves remainder 0; one started again here would be due at T + 105 and
    // leave 5.
    EXPECT_EQ((nextTimerDueMs() - firstTick) % DragTimerMilliseconds, 0u);
    headlessAdvance(5);
    EXPECT_EQ(rowText(0), "line 0005");

    headlessButtonUp(MouseButton::Right);
    headlessPump();
    EXPECT_FALSE(input.dragScrolling);
    EXPECT_FALSE(input.dragTimerOn);
    EXPECT_FALSE(dragTimerRuns());
    headlessAdvance(50);
    EXPECT_EQ(rowText(0), "line 0005");
}

TEST_F(MouseScenario, AReleaseOutsideTheWindowEndsTheDrag)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    RECT outer{};
    GetWindowRect(headlessMainWindow(), &outer);

    pointAt(15, 40);
    headlessButtonDown(MouseButton::Right);
    // This call takes screen coordinates, hence the window rectangle. Press and move wait in the
    // queue for the same pump, so the press is handled first, while the pointer is still over row
    // 15.
    headlessMovePointer(outer.left + 300, outer.bottom + 40);
    headlessPump();
    EXPECT_TRUE(viewer().input.dragDown) << "moves below the window still arm the bottom zone";
    headlessAdvance(20);
    EXPECT_EQ(rowText(0), "line 0002");

    headlessButtonUp(MouseButton::Right);
    headlessPump();
    EXPECT_FALSE(viewer().input.dragScrolling);
    EXPECT_FALSE(dragTimerRuns());
    headlessAdvance(50);
    EXPECT_EQ(rowText(0), "line 0002");
}

TEST_F(MouseScenario, LosingTheCaptureEndsTheDrag)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    pointAt(30, 40);
    headlessButtonDown(MouseButton::Right);
    headlessPump();
    ASSERT_TRUE(viewer().input.dragTimerOn);

    // The button is still down here, so only the lost capture can end the drag. No time has passed
    // since the timer was armed, so the page must still be at its first line after the wait.
    ReleaseCapture();
    headlessPump();
    EXPECT_FALSE(viewer().input.dragScrolling);
    EXPECT_FALSE(dragTimerRuns());
    headlessAdvance(50);
    EXPECT_EQ(rowText(0), "line 0000");
}

TEST_F(MouseScenario, ACornerMovesDiagonally)
{
    ASSERT_TRUE(startOn(temp.write("wide.txt", wideLines(100))));
    // Row 31 and column 88 are the last of the 32 rows and 89 columns, so one pointer position
    // arms both directions. The file has to be wider than the window, or there would be no room to
    // move sideways.
    pointAt(31, 88);
    headlessButtonDown(MouseButton::Right);
    headlessPump();
    EXPECT_TRUE(viewer().input.dragRight);
    EXPECT_TRUE(viewer().input.dragDown);
    headlessAdvance(30);
    EXPECT_EQ(viewer().layout.columnOffset, 3);
    // rowText gives the stored bytes of the row whatever the column offset is, so the text still
    // begins with "row" although the view has moved three columns.
    EXPECT_EQ(rowText(0).substr(0, 8), "row 0003");

    // Top left: back up and left while the page can move that way.
    pointAt(0, 0);
    headlessPump();
    // Two ticks take one row and one column back each: 3 - 2 = 1 for both.
    headlessAdvance(20);
    EXPECT_EQ(viewer().layout.columnOffset, 1);
    EXPECT_EQ(rowText(0).substr(0, 8), "row 0001");
    headlessButtonUp(MouseButton::Right);
    headlessPump();
}

TEST_F(MouseScenario, ALeftClickPutsTheCursorRowUnderThePointer)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    pointAt(7, 20);
    headlessButtonDown(MouseButton::Left);
    headlessButtonUp(MouseButton::Left);
    headlessPump();
    EXPECT_EQ(viewer().layout.cursorRow, 7);
    // x = 600 falls in column 59, right of the nine characters of text, so the pixel shows the
    // row's plain background and no glyph.
    EXPECT_EQ(headlessPixel(600, cellCenter(7, 0).y), CursorBackground);
    EXPECT_NE(headlessPixel(600, cellCenter(16, 0).y), CursorBackground);

    // The pointer has not moved, so this click lands on the row that already is the cursor row.
    headlessButtonDown(MouseButton::Left);
    headlessButtonUp(MouseButton::Left);
    headlessPump();
    EXPECT_EQ(viewer().layout.cursorRow, -1) << "a second click hides it";

    // The status bar, below the last row.
    headlessMovePointerToClient(400, 610);
    headlessButtonDown(MouseButton::Left);
    headlessButtonUp(MouseButton::Left);
    headlessPump();
    // Dividing by the row height would give (610 - 2) / 18 = 33, past the page, so the row is held
    // to the last one, 31.
    EXPECT_EQ(viewer().layout.cursorRow, 31);
}

TEST_F(MouseScenario, TheCursorRowFollowsThePointer)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    pointAt(3, 20);
    headlessPump();
    EXPECT_EQ(viewer().layout.cursorRow, -1) << "a hidden cursor row stays hidden";

    headlessKeyPress(VK_INSERT);
    headlessPump();
    // The key places the row at 16 by itself, ignoring the pointer resting on row 3; only the next
    // pointer move brings it over.
    ASSERT_EQ(viewer().layout.cursorRow, 16);
    pointAt(3, 20);
    headlessPump();
    EXPECT_EQ(viewer().layout.cursorRow, 3);
    EXPECT_EQ(headlessPixel(600, cellCenter(3, 0).y), CursorBackground);
    EXPECT_NE(headlessPixel(600, cellCenter(16, 0).y), CursorBackground);
    pointAt(20, 70);
    headlessPump();
    EXPECT_EQ(viewer().layout.cursorRow, 20);
}

TEST_F(MouseScenario, TheRightZoneScrollsUntilTheWidestRowEndsAtTheRightEdge)
{
    ASSERT_TRUE(startOn(temp.write("wide.txt", wideLines(100))));
    // Column 80 lies in the right zone while row 15 is in neither the top nor the bottom one, so
    // the movement is purely sideways.
    pointAt(15, 80);
    headlessButtonDown(MouseButton::Right);
    headlessPump();
    // Rows of 200 bytes in 89 columns: 111 columns of room, fewer ticks than this.
    headlessAdvance(1200);
    // 1200 ms make 120 ticks for 200 - 89 = 111 columns, so the last nine ticks must leave the
    // offset alone.
    EXPECT_EQ(viewer().layout.columnOffset, 111);
    EXPECT_TRUE(viewer().input.dragRight) << "the resting pointer keeps the direction armed";
    headlessButtonUp(MouseButton::Right);
    headlessPump();
}

TEST_F(MouseScenario, OnTheStatusBarADragScrollsDownWithTheCursorRowOnTheLastRow)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    // The cursor row has to be visible first, since pointer moves leave a hidden one hidden.
    headlessKeyPress(VK_INSERT);
    headlessMovePointerToClient(400, 610);
    headlessButtonDown(MouseButton::Right);
    headlessPump();
    EXPECT_TRUE(viewer().input.dragDown);
    EXPECT_EQ(viewer().layout.cursorRow, 31);
    headlessAdvance(20);
    EXPECT_EQ(rowText(0), "line 0002");
    headlessButtonUp(MouseButton::Right);
    headlessPump();
}

TEST_F(MouseScenario, TheCursorRowRepaintsOnlyWhenThePointerChangesRow)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    headlessKeyPress(VK_INSERT);
    pointAt(3, 20);
    headlessPump();
    ASSERT_EQ(viewer().layout.cursorRow, 3);
    // Counted after the pump, so the repaints caused by the key and the first move are already
    // included.
    const int presents = headlessPresentCount();
    pointAt(3, 60);
    // The centre of row 3 is at y = 2 + 54 + 9 = 65, and 8 more gives 73, the last pixel line of
    // the row; row 4 begins at 74.
    headlessMovePointerToClient(cellCenter(3, 10).x, cellCenter(3, 0).y + 8);
    headlessPump();
    EXPECT_EQ(headlessPresentCount(), presents) << "moves within the row draw nothing";
    pointAt(4, 10);
    headlessPump();
    EXPECT_EQ(viewer().layout.cursorRow, 4);
    // Only an increase is required, so the test does not depend on how many presents one row
    // change takes.
    EXPECT_GT(headlessPresentCount(), presents);
}
