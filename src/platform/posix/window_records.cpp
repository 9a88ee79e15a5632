// Window records: creation with its synchronous WM_CREATE, WM_SIZE and WM_MOVE, destruction,
// the virtual frame's rectangles, style, title, screen metrics, the default window procedure and
// the backing store each window draws into.
#include <cstdlib>

#include "platform/posix/window_layer.h"

namespace
{

// Holds the window records and carries each from creation to destruction. CreateWindowExW fills a
// free slot, allocates its pixels, tells the backend and then sends the first messages;
// DestroyWindow undoes this and empties the slot. Other calls turn a handle into a record through
// windowFromHandle, which finds nothing for an unused slot. A later window in the same slot has
// the same handle, so whatever is kept under a handle must go when its window does. Handlers run
// inside these calls and may destroy the window, so used is checked again after sending.
Window windows[WindowCapacity];

int widthOf(const RECT& rect)
{
    return rect.right - rect.left;
}
int heightOf(const RECT& rect)
{
    return rect.bottom - rect.top;
}

void copyTitle(Window& window, LPCWSTR title)
{
    // A null title gives an empty one, and a long title is cut to leave room for the terminator.
    int length = 0;
    if (title != nullptr)
        for (; title[length] != 0 && length < TitleCapacity - 1; ++length)
            window.title[length] = title[length];
    window.title[length] = 0;
}

// Room for the largest client area: the maximised one, the screen, or the one asked for.
bool allocateStore(Window& window)
{
    int screenWidth = 0;
    int screenHeight = 0;
    screenSize(&screenWidth, &screenHeight);
    const RECT area = workArea();
    const RECT client = clientRect(window);
    // The larger value wins on each axis: a 1920x1080 screen, a 1920x1040 work area and a 2000x500
    // client give a 2000x1080 store.
    int width = screenWidth > widthOf(area) ? screenWidth : widthOf(area);
    int height = screenHeight > heightOf(area) ? screenHeight : heightOf(area);
    width = width > client.right ? width : client.right;
    height = height > client.bottom ? height : client.bottom;
    // At least one pixel, because calloc may return null for a zero count and that would read as a
    // failure.
    window.storeWidth = width > 1 ? width : 1;
    window.storeHeight = height > 1 ? height : 1;
    const size_t count =
        static_cast<size_t>(window.storeWidth) * static_cast<size_t>(window.storeHeight);
    window.pixels = static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)));
    return window.pixels != nullptr;
}

void release(Window& window)
{
    std::free(window.pixels);
    // Clearing the record also clears pixels and used, so releasing an empty slot again does
    // nothing.
    window = Window{};
}

void sendSizeAndMove(Window& window)
{
    const HWND handle = handleOf(&window);
    const RECT client = clientRect(window);
    const POINT origin = clientOrigin(window);
    sendMessage(handle, WM_SIZE, SIZE_RESTORED, pointParam(client.right, client.bottom));
    // The WM_SIZE handler may have destroyed the window.
    if (window.used)
        sendMessage(handle, WM_MOVE, 0, pointParam(origin.x, origin.y));
}

} // namespace

Window* windowFromHandle(HWND handle)
{
    // The handle is only compared with slot addresses and not dereferenced, so a stale or
    // arbitrary value gives null.
    for (Window& window : windows)
        if (reinterpret_cast<HWND>(&window) == handle)
            return window.used ? &window : nullptr;
    return nullptr;
}

HWND handleOf(const Window* window)
{
    return reinterpret_cast<HWND>(const_cast<Window*>(window));
}

RECT clientRect(const Window& window)
{
    const RECT area = clientAreaOf(window.outer);
    const int width = widthOf(area);
    const int height = heightOf(area);
    // An outer rectangle smaller than the frame gives an empty client instead of a negative size.
    return RECT{0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
}

POINT clientOrigin(const Window& window)
{
    const RECT area = clientAreaOf(window.outer);
    return POINT{area.left, area.top};
}

Window* windowAtPoint(POINT point)
{
    // Where windows overlap, the lowest slot wins. Right and bottom edges are outside: a client
    // 100 wide holds x from 0 to 99.
    for (Window& window : windows) {
        if (!window.used || !window.visible || window.minimized)
            continue;
        const POINT origin = clientOrigin(window);
        const RECT client = clientRect(window);
        const int x = point.x - origin.x;
        const int y = point.y - origin.y;
        if (x >= 0 && y >= 0 && x < client.right && y < client.bottom)
            return &window;
    }
    return nullptr;
}

void feedSessionEnd()
{
    setBackend(nullptr);
    // A window inside DestroyWindow is skipped. The flags are read as the loop reaches each slot,
    // so a window destroyed by an earlier handler gets nothing.
    for (Window& window : windows)
        if (window.used && !window.destroying)
            sendMessage(handleOf(&window), WM_ENDSESSION, TRUE, 0);
}

LRESULT sendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* window = windowFromHandle(handle);
    if (window == nullptr)
        return 0;
    return window->proc(handle, message, wParam, lParam);
}

void invalidateAll(Window& window, bool erase)
{
    window.invalid = true;
    // A pending erase is kept even when this call asks for none.
    window.erase = window.erase || erase;
    window.update = clientRect(window);
}

void resetWindows()
{
    // Frees the records without WM_DESTROY and without telling the backend.
    for (Window& window : windows)
        release(window);
}

int windowCount()
{
    int count = 0;
    for (const Window& window : windows)
        count += window.used ? 1 : 0;
    return count;
}

HWND windowAt(int index)
{
    // The index counts used slots only, so destroying a window shifts the ones after it down by
    // one.
    for (Window& window : windows)
        if (window.used && index-- == 0)
            return handleOf(&window);
    return nullptr;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND, HMENU, HINSTANCE, void*)
{
    const WindowClass* windowClass = findClass(className);
    Window* slot = nullptr;
    for (Window& window : windows) {
        if (!window.used) {
            slot = &window;
            break;
        }
    }
    if (windowClass == nullptr || slot == nullptr)
        return nullptr;
    Window& window = *slot;
    window = Window{};
    // The state bits are dropped here because GetWindowLongA adds them back from the flags;
    // maximising and showing follow at the end.
    window.style = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
    window.exStyle = exStyle;
    window.proc = windowClass->proc;
    window.background = windowClass->background;
    window.outer = RECT{x, y, x + (width > 0 ? width : 0), y + (height > 0 ? height : 0)};
    window.normal = window.outer;
    copyTitle(window, title);
    if (!allocateStore(window)) {
        release(window);
        return nullptr;
    }
    // Set before the backend is told, since it may ask for the smallest client size, which sends
    // WM_GETMINMAXINFO and needs a live handle. That message can thus arrive before WM_CREATE.
    window.used = true;
    const HWND handle = handleOf(&window);
    activeBackend().windowCreated(handle, &window.outer, window.title);
    // A refused creation goes through DestroyWindow, so the procedure still gets WM_DESTROY and
    // the backend drops its window.
    if (sendMessage(handle, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    sendSizeAndMove(window);
    if (window.used && (style & WS_MAXIMIZE) != 0)
        ShowWindow(handle, (style & WS_VISIBLE) != 0 ? SW_SHOWMAXIMIZED : SW_MAXIMIZE);
    else if (window.used && (style & WS_VISIBLE) != 0)
        ShowWindow(handle, SW_SHOW);
    return window.used ? handle : nullptr;
}

BOOL DestroyWindow(HWND handle)
{
    Window* window = windowFromHandle(handle);
    if (window == nullptr || window->destroying)
        return FALSE;
    // Stops a second DestroyWindow from within the handlers called below.
    window->destroying = true;
    if (window->visible) {
        window->visible = false;
        activeBackend().windowShown(handle, false);
    }
    // The record is still whole here, so the handler can read its title and rectangles. Timers,
    // queued messages and input state go afterwards, which also catches those the handler adds
    // under this handle.
    sendMessage(handle, WM_DESTROY, 0, 0);
    killTimersOf(handle);
    dropQueuedFor(handle);
    forgetWindowInput(handle);
    activeBackend().windowDestroyed(handle);
    release(*window);
    return TRUE;
}

BOOL GetClientRect(HWND handle, LPRECT rect)
{
    const Window* window = windowFromHandle(handle);
    if (window == nullptr || rect == nullptr)
        return FALSE;
    *rect = clientRect(*window);
    return TRUE;
}

BOOL GetWindowRect(HWND handle, LPRECT rect)
{
    const Window* window = windowFromHandle(handle);
    if (window == nullptr || rect == nullptr)
        return FALSE;
    *rect = window->outer;
    return TRUE;
}

LONG GetWindowLongA(HWND handle, int index)
{
    const Window* window = windowFromHandle(handle);
    if (window == nullptr)
        return 0;
    if (index != GWL_STYLE)
        return 0;
    DWORD style = window->style;
    style |= window->visible ? WS_VISIBLE : 0;
    style |= window->minimized ? WS_MINIMIZE : 0;
    // A window minimised from the maximised state reports only WS_MINIMIZE.
    style |= (!window->minimized && window->maximized) ? WS_MAXIMIZE : 0;
    return static_cast<LONG>(style);
}

BOOL SetWindowTextW(HWND handle, LPCWSTR text)
{
    Window* window = windowFromHandle(handle);
    if (window == nullptr)
        return FALSE;
    copyTitle(*window, text);
    // The backend gets the stored copy, already cut to capacity and not null even when text is.
    activeBackend().windowTitle(handle, window->title);
    return TRUE;
}

int GetSystemMetrics(int index)
{
    // The full-screen metrics are the client size of a maximised window: the work area less the
    // frame.
    const RECT area = clientAreaOf(workArea());
    switch (index) {
    case SM_CXFULLSCREEN:
        return widthOf(area);
    case SM_CYFULLSCREEN:
        return heightOf(area);
    default:
        return 0;
    }
}

BOOL SystemParametersInfoW(UINT action, UINT, void* value, UINT)
{
    if (action != SPI_GETWHEELSCROLLLINES || value == nullptr)
        return FALSE;
    *static_cast<UINT*>(value) = 3;
    return TRUE;
}

// Erases with the class brush by painting a rectangle whose outline falls outside the client.
LRESULT DefWindowProcW(HWND handle, UINT message, WPARAM wParam, LPARAM)
{
    Window* window = windowFromHandle(handle);
    if (window == nullptr)
        return 0;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        // Even with nothing to draw, BeginPaint must run to clear the invalid area, or takePaint
        // would keep returning WM_PAINT.
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        if (dc == nullptr || window->background == nullptr)
            return 0;
        const RECT client = clientRect(*window);
        const HGDIOBJ previous = SelectObject(dc, window->background);
        // Rectangle excludes its right and bottom edges, so for a client 100 wide the outline
        // falls at x = -1 and x = 100, and the brush fills 0 to 99.
        Rectangle(dc, -1, -1, client.right + 1, client.bottom + 1);
        SelectObject(dc, previous);
        return 1;
    }
    default:
        return 0;
    }
}

Surface* windowBackingStore(HWND handle)
{
    Window* window = windowFromHandle(handle);
    if (window == nullptr)
        return nullptr;
    const RECT client = clientRect(*window);
    // The surface is part of the record and is refilled on each call, so earlier pointers see the
    // new size too. A resize changes only this description; the pixel memory stays where it is.
    window->store.pixels = window->pixels;
    // SetWindowPos doesn't limit the size to the store, so it is cut here: a client 2500 wide over
    // a store of 1920 draws 1920.
    window->store.width = client.right < window->storeWidth ? client.right : window->storeWidth;
    window->store.height =
        client.bottom < window->storeHeight ? client.bottom : window->storeHeight;
    return &window->store;
}
