// The window procedure's unpacking of message parameters (the size message's two halves,
// the wheel's signed high word, three lines per notch and at least one per turn), its timer
// ids and the right button's press and release.
#include <string>

#include "app/window_proc.h"
#include "paging/page_loader.h"
#include "state/viewer_state.h"
#include "support/fixture.h"

namespace
{

// Ten lines "Ln\n", 3 bytes each.
std::string tenLines()
{
    std::string text;
    for (char digit = '0'; digit <= '9'; ++digit)
        text += std::string("L") + digit + "\n";
    return text;
}

} // namespace

class WindowProc : public ViewerTest
{
  protected:
    void showPageAtLine(int line)
    {
        showFile(temp.write("lines.txt", tenLines()));
        viewer().layout.rowCount = 4;
        viewer().page.pageStart = static_cast<FileOffset>(line) * 3;
        viewer().page.loadMode = LoadMode::Reload;
        loadPage();
    }
};

TEST_F(WindowProc, SizeTakesWidthFromTheLowAndHeightFromTheHighWord)
{
    EXPECT_EQ(windowProc(nullptr, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1920, 1000)), 0);
    EXPECT_EQ(viewer().layout.columnCount, 191);
    EXPECT_EQ(viewer().layout.rowCount, 52);
}

// Four rows from line 4 of ten: three lines down reach the last page (lines 6 to 9).
TEST_F(WindowProc, TheWheelMovesThreeLinesPerNotch)
{
    struct WheelCase {
        const char* name;
        short delta;
        FileOffset expectedStart;
    };
    const WheelCase cases[] = {
        {"a notch towards the user stops at the last page", -120, 18},
        {"three notches at once", -360, 18},
        {"a small turn moves one line", -1, 15},
        {"a notch away from the user", 120, 3},
        {"two notches away stop at the top", 240, 0},
        {"no turn", 0, 12},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showPageAtLine(4);
        const WPARAM wParam = MAKEWPARAM(0, static_cast<WORD>(c.delta));
        EXPECT_EQ(windowProc(nullptr, WM_MOUSEWHEEL, wParam, 0), 0);
        EXPECT_EQ(viewer().page.pageStart, c.expectedStart);
    }
}

// Timer ids and right-button messages, from a drag whose timer runs, during the export flash.
TEST_F(WindowProc, TimersAndTheRightButton)
{
    struct MessageCase {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool dragScrolling;
        bool expectedDragScrolling;
        bool expectedDragTimerOn;
        bool expectedFlash;
    };
    const MessageCase cases[] = {
        {"timer 10 ends the flash", WM_TIMER, 10, true, true, true, false},
        {"timer 5 during a drag", WM_TIMER, 5, true, true, true, true},
        {"timer 5 after the drag stops itself", WM_TIMER, 5, false, false, false, true},
        {"another timer id", WM_TIMER, 7, true, true, true, true},
        {"right press during a drag changes nothing", WM_RBUTTONDOWN, 0, true, true, true, true},
        {"right release ends the drag", WM_RBUTTONUP, 0, true, false, false, true},
        {"right release without a drag", WM_RBUTTONUP, 0, false, false, true, true},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        ViewerState& s = viewer();
        // Nothing can scroll sideways, so a pointer read would disarm both directions.
        s.input.dragRight = true;
        s.input.dragLeft = true;
        s.input.dragScrolling = c.dragScrolling;
        s.input.dragTimerOn = true;
        s.search.exportFlash = true;
        EXPECT_EQ(windowProc(nullptr, c.message, c.wParam, 0), 0);
        EXPECT_EQ(s.input.dragScrolling, c.expectedDragScrolling);
        EXPECT_EQ(s.input.dragTimerOn, c.expectedDragTimerOn);
        EXPECT_EQ(s.search.exportFlash, c.expectedFlash);
        EXPECT_TRUE(s.input.dragRight && s.input.dragLeft) << "no pointer read re-armed them";
    }
}
