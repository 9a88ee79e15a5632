// Showing, hiding, maximising, restoring, minimising, moving and resizing windows. Each change of
// the client origin sends WM_MOVE and each change of the client size WM_SIZE, synchronously; the
// maximised window fills the backend's work area and remembers the rectangle to restore.
#include "platform/posix/window_layer.h"

namespace
{

// Changes a window's visibility, state and outer rectangle, and tells the backend and the window
// procedure. Geometry changes meet in applyOuter, which compares the client area before and after
// to decide what to send. Callers set the maximised and minimised flags before calling it, because
// the backend and the handlers may read the style while it runs. Messages are sent synchronously,
// so a handler can move or destroy the window before the call returns.
bool sameSize(const RECT& a, const RECT& b)
{
    return a.right == b.right && a.bottom == b.bottom;
}

// Applies a new outer rectangle; WM_SIZE goes out when the client size changes or always.
void applyOuter(Window& window, const RECT& outer, WPARAM sizeKind, bool alwaysSize)
{
    const HWND handle = handleOf(&window);
    const RECT oldClient = clientRect(window);
    const POINT oldOrigin = clientOrigin(window);
    window.outer = outer;
    const RECT client = clientRect(window);
    const POINT origin = clientOrigin(window);
    const bool moved = origin.x != oldOrigin.x || origin.y != oldOrigin.y;
    // Client rectangles start at 0,0, so comparing right and bottom compares the sizes.
    const bool resized = !sameSize(client, oldClient);
    if (resized || alwaysSize)
        invalidateAll(window, true);
    if (moved || resized)
        activeBackend().windowMoved(handle, &window.outer);
    if (moved)
        sendMessage(handle, WM_MOVE, 0, pointParam(origin.x, origin.y));
    // The WM_MOVE handler may have destroyed the window, hence the new lookup by a handle taken at
    // the start.
    if ((resized || alwaysSize) && windowFromHandle(handle) != nullptr)
        sendMessage(handle, WM_SIZE, sizeKind, pointParam(client.right, client.bottom));
}

void show(Window& window, bool activate)
{
    // Showing a visible window again neither repaints it nor calls the backend, but may still give
    // it the focus.
    if (!window.visible) {
        window.visible = true;
        invalidateAll(window, true);
        activeBackend().windowShown(handleOf(&window), true);
    }
    if (activate && !window.minimized)
        setFocusNow(handleOf(&window));
}

void hide(Window& window)
{
    if (!window.visible)
        return;
    window.visible = false;
    activeBackend().windowShown(handleOf(&window), false);
    // Only the window that holds the focus gives it up; hiding another leaves the focus alone.
    if (focusWindow() == handleOf(&window))
        setFocusNow(nullptr);
}

} // namespace

void maximizeWindow(Window& window)
{
    if (window.maximized && !window.minimized)
        return;
    // A window minimised from the maximised state already has its normal rectangle; saving outer
    // again would replace it with the maximised one.
    if (!window.maximized)
        window.normal = window.outer;
    window.maximized = true;
    window.minimized = false;
    // WM_SIZE is forced because the state changes even when the window already has the work area's
    // size.
    applyOuter(window, workArea(), SIZE_MAXIMIZED, true);
}

void restoreWindow(Window& window)
{
    // Minimising leaves outer alone, so this undoes only the minimising. A window that was
    // maximised before returns maximised, and a second restore brings back its normal rectangle.
    if (window.minimized) {
        window.minimized = false;
        applyOuter(window, window.outer, window.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, true);
        return;
    }
    if (!window.maximized)
        return;
    window.maximized = false;
    applyOuter(window, window.normal, SIZE_RESTORED, true);
}

void minimizeWindow(Window& window)
{
    if (window.minimized)
        return;
    window.minimized = true;
    const HWND handle = handleOf(&window);
    if (focusWindow() == handle)
        setFocusNow(nullptr);
    sendMessage(handle, WM_SIZE, SIZE_MINIMIZED, 0);
}

// A user drag of the caption: only a window in its normal state moves.
void moveWindowTo(Window& window, int left, int top)
{
    if (window.maximized || window.minimized)
        return;
    const RECT& old = window.outer;
    // The size is kept: {100,100,500,400} moved to 50,60 becomes {50,60,450,360}.
    const RECT outer{left, top, left + old.right - old.left, top + old.bottom - old.top};
    applyOuter(window, outer, SIZE_RESTORED, false);
}

POINT smallestClientSize(HWND handle)
{
    // The limits start at zero, so a procedure that doesn't answer sets no minimum. The answer is
    // an outer size; the frame is taken off, and a negative remainder becomes 0.
    MINMAXINFO limits{};
    if (windowFromHandle(handle) != nullptr)
        sendMessage(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const RECT client = clientAreaOf(RECT{0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y});
    return POINT{client.right > client.left ? client.right - client.left : 0,
                 client.bottom > client.top ? client.bottom - client.top : 0};
}

void resizeWindowTo(Window& window, int left, int top, int width, int height)
{
    if (window.minimized)
        return;
    const POINT smallest = smallestClientSize(handleOf(&window));
    // The outer rectangle of an empty client is the frame alone, which gives its width and height.
    const RECT frame = outerOf(RECT{0, 0, 0, 0});
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    int clientWidth = width - frameWidth;
    int clientHeight = height - frameHeight;
    clientWidth = clientWidth < smallest.x ? smallest.x : clientWidth;
    clientHeight = clientHeight < smallest.y ? smallest.y : clientHeight;
    // The store limit comes after the minimum and wins over it. With a frame 16 wide and a store
    // of 1920, a width of 3000 gives a client of 2984, cut to 1920, and an outer width of 1936.
    clientWidth = clientWidth > window.storeWidth ? window.storeWidth : clientWidth;
    clientHeight = clientHeight > window.storeHeight ? window.storeHeight : clientHeight;
    const RECT outer{left, top, left + clientWidth + frameWidth, top + clientHeight + frameHeight};
    applyOuter(window, outer, window.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, false);
}

BOOL ShowWindow(HWND handle, int command)
{
    Window* window = windowFromHandle(handle);
    if (window == nullptr)
        return FALSE;
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        hide(*window);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        // Shown without focus, since minimizeWindow would take it away at once.
        show(*window, false);
        minimizeWindow(*window);
        break;
    case SW_SHOWMAXIMIZED:
        show(*window, true);
        maximizeWindow(*window);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        show(*window, true);
        restoreWindow(*window);
        break;
    // SW_SHOW from CreateWindowExW lands here: the window appears with its state unchanged.
    default:
        show(*window, true);
        break;
    }
    return wasVisible;
}

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int width, int height, UINT flags)
{
    Window* window = windowFromHandle(handle);
    if (window == nullptr)
        return FALSE;
    RECT outer = window->outer;
    if ((flags & SWP_NOMOVE) == 0) {
        // Right and bottom shift by the distance moved, so they must be computed before left and
        // top are replaced.
        outer.right += x - outer.left;
        outer.bottom += y - outer.top;
        outer.left = x;
        outer.top = y;
    }
    if ((flags & SWP_NOSIZE) == 0) {
        // The size counts from the corner set above, so a combined move and resize ends at the new
        // position.
        outer.right = outer.left + (width > 0 ? width : 0);
        outer.bottom = outer.top + (height > 0 ? height : 0);
    }
    applyOuter(*window, outer, window->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, false);
    return TRUE;
}
