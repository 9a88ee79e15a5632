// Drag scrolling and the cursor row that follows the pointer. The right button's press
// captures the pointer and starts a drag; the DragTimer starts with the first armed direction
// and ticks until the release, each tick moving like the arrow keys.
#include "mouse/drag_scrolling.h"

#include "mouse/edge_zones.h"
#include "paging/column_moves.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

namespace
{

DragGrid currentGrid()
{
    const ViewerState& s = viewer();
    return {s.layout.rowCount, s.layout.columnCount, s.layout.columnOffset, s.page.widestRow};
}

void armDirections(const PointerCell& cell)
{
    InputState& input = viewer().input;
    const DragZones zones = dragZones(cell, currentGrid());
    input.dragRight = zones.right;
    input.dragLeft = zones.left;
    input.dragDown = zones.down;
    input.dragUp = zones.up;
}

// The timer starts once per drag; its result is not tested.
void startTimerWhenArmed()
{
    InputState& input = viewer().input;
    const bool armed = input.dragRight || input.dragLeft || input.dragDown || input.dragUp;
    if (!armed || input.dragTimerOn)
        return;
    SetTimer(viewer().mainWindow, DragTimer, DragTimerMilliseconds, nullptr);
    input.dragTimerOn = true;
}

void followPointer(int32_t pointerRow)
{
    LayoutState& layout = viewer().layout;
    if (layout.cursorRow == -1)
        return;
    const int32_t target = cursorRowUnder(pointerRow, layout.rowCount);
    if (target == layout.cursorRow)
        return;
    layout.cursorRow = target;
    requestRedraw();
}

void stopDragTimer()
{
    KillTimer(viewer().mainWindow, DragTimer);
    viewer().input.dragTimerOn = false;
}

void endDrag()
{
    viewer().input.dragScrolling = false;
    stopDragTimer();
}

} // namespace

void trackDrag()
{
    const ViewerState& s = viewer();
    POINT pointer{};
    RECT outer{};
    GetCursorPos(&pointer);
    GetWindowRect(s.mainWindow, &outer);
    const PointerCell cell =
        pointerCell(pointer, outer, s.layout.borderWidth, s.layout.captionHeight);
    if (s.input.dragScrolling) {
        armDirections(cell);
        startTimerWhenArmed();
    }
    followPointer(cell.row);
}

void dragScrollStep(void (*stepDown)(), void (*stepUp)())
{
    const InputState& input = viewer().input;
    if (!input.dragScrolling) {
        stopDragTimer();
        return;
    }
    if (input.dragRight)
        scrollRight();
    else if (input.dragLeft)
        scrollLeft();
    if (input.dragDown)
        stepDown();
    else if (input.dragUp)
        stepUp();
}

void onRightButtonDown()
{
    if (viewer().input.dragScrolling)
        return;
    SetCapture(viewer().mainWindow);
    viewer().input.dragScrolling = true;
    trackDrag();
}

// The drag ends before the capture is released, so the capture message that follows
// finds no drag to end.
void onRightButtonUp()
{
    if (!viewer().input.dragScrolling)
        return;
    endDrag();
    ReleaseCapture();
}

void onCaptureChanged(HWND gaining)
{
    const bool stillOurs = gaining != nullptr && gaining == viewer().mainWindow;
    if (!viewer().input.dragScrolling || stillOurs)
        return;
    endDrag();
}
