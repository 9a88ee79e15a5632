// The window procedure as a routing table: each message the viewer handles runs one
// handler and returns 0; every other message goes to the default procedure.
// busy (start-up, a drop, an F1 switch) holds off paints and pointer moves, not buttons.
#include "app/window_proc.h"

#include "app/key_routing.h"
#include "app/main_window.h"
#include "app/window_size.h"
#include "display/page_painting.h"
#include "display/row_drawing.h"
#include "document/dropped_files.h"
#include "document/follow.h"
#include "document/follow_watch.h"
#include "mouse/drag_scrolling.h"
#include "mouse/wheel.h"
#include "paging/goto_moves.h"
#include "paging/line_counting.h"
#include "search/background_work.h"
#include "search/export_flash.h"
#include "search/filter_view.h"
#include "state/viewer_state.h"

namespace
{

// A paint while busy leaves the area invalid, so it comes again once the work is done.
void onPaint()
{
    if (!viewer().input.busy)
        paintWindow();
}

void onMouseMove()
{
    if (!viewer().input.busy)
        trackDrag();
}

// A left click switches the cursor row, and a newly shown one goes under the pointer.
void onLeftButtonUp()
{
    toggleCursorRow();
    trackDrag();
}

// Moving the page by hand or showing another file ends a running find or whole-file export
// and a jump waiting for the line count, which would otherwise land after what the user did.
void endJumps()
{
    endScansOfMovedPage();
    cancelLineJump();
}

void onRightDown()
{
    endJumps();
    onRightButtonDown();
}

void onDrop(HDROP drop)
{
    endJumps();
    onDropFiles(drop);
}

// A turn moves the page or the columns by hand, so it ends a running find; in the filter view
// it steps by filtered rows.
void onWheel(short delta, bool sideways)
{
    if (delta == 0)
        return;
    endJumps();
    if (sideways)
        onHorizontalWheel(delta);
    else if (filterShown() && !viewer().input.shiftDown)
        filterStepRows(-wheelSteps(delta, viewer().input.wheelLines));
    else
        onVerticalWheel(delta);
}

void onTimer(WPARAM id)
{
    if (id == DragTimer) {
        dragScrollStep(viewLineDown, viewLineUp);
    } else if (id == ExportFlashTimer) {
        onExportFlashTimer();
        lookAfterFlash();
    } else if (id == FollowTimer) {
        onFollowTimer();
    } else if (id == FollowFrameTimer) {
        onFollowFrameTimer();
    } else if (id == LineCountTimer) {
        onLineCountTimer();
    }
}

} // namespace

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        onQuitRequest();
        break;
    case WM_ENDSESSION:
        onSessionEnd(wParam);
        break;
    case WM_MOVE:
        onMove();
        break;
    case WM_SIZE:
        onSize(wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_GETMINMAXINFO:
        onGetMinMaxInfo(window, reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case WM_SETFOCUS:
        break;
    case WM_KILLFOCUS:
        onKillFocus();
        break;
    case WM_PAINT:
        onPaint();
        break;
    case FollowNoticeMessage:
        onFollowNotice(wParam);
        break;
    case WM_KEYDOWN:
        onKeyDown(wParam);
        break;
    case WM_KEYUP:
        onKeyUp(wParam);
        break;
    case WM_CHAR:
        onCharacter(wParam);
        break;
    case WM_TIMER:
        onTimer(wParam);
        break;
    case WM_MOUSEMOVE:
        onMouseMove();
        break;
    case WM_LBUTTONUP:
        onLeftButtonUp();
        break;
    case WM_RBUTTONDOWN:
        onRightDown();
        break;
    case WM_RBUTTONUP:
        onRightButtonUp();
        break;
    case WM_CAPTURECHANGED:
        onCaptureChanged(reinterpret_cast<HWND>(lParam));
        break;
    case WM_MOUSEWHEEL:
        onWheel(GET_WHEEL_DELTA_WPARAM(wParam), false);
        break;
    case WM_MOUSEHWHEEL:
        onWheel(GET_WHEEL_DELTA_WPARAM(wParam), true);
        break;
    case WM_DROPFILES:
        onDrop(reinterpret_cast<HDROP>(wParam));
        break;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return 0;
}
