// Invalid areas and painting: RedrawWindow marks, WM_PAINT comes from the queue when nothing else
// waits, BeginPaint/EndPaint validate, and window DCs draw into the backing store, which the
// backend presents after EndPaint and ReleaseDC.
#include "platform/posix/window_layer.h"

namespace
{

// Keeps one update rectangle per window and turns it into painting. RedrawWindow widens the
// rectangle, takePaint reports a window that has one, and BeginPaint hands it out and clears it.
// Drawing through a DC changes only the backing store; EndPaint and ReleaseDC close the DC first
// and then present the store. Each BeginPaint therefore needs its EndPaint, and each GetDC its
// ReleaseDC.
void unite(RECT& into, const RECT& more)
{
    into.left = more.left < into.left ? more.left : into.left;
    into.top = more.top < into.top ? more.top : into.top;
    into.right = more.right > into.right ? more.right : into.right;
    into.bottom = more.bottom > into.bottom ? more.bottom : into.bottom;
}

// Adds a client rectangle to the update area, clipped to the client; empty adds nothing.
void invalidateRect(Window& window, const RECT& rect)
{
    const RECT client = clientRect(window);
    RECT clipped{rect.left > 0 ? rect.left : 0, rect.top > 0 ? rect.top : 0,
                 rect.right < client.right ? rect.right : client.right,
                 rect.bottom < client.bottom ? rect.bottom : client.bottom};
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom)
        return;
    // The union is a bounding box: {0,0,10,10} and {90,90,100,100} become {0,0,100,100}, so
    // untouched pixels between them are repainted too.
    if (window.invalid)
        unite(window.update, clipped);
    else
        window.update = clipped;
    window.invalid = true;
}

// A hidden or minimised window keeps its invalid flag, so its paint is held back until it can be
// seen.
bool paintable(const Window& window)
{
    return window.visible && !window.minimized;
}

void present(HWND handle)
{
    // The window procedure may destroy the window between BeginPaint and EndPaint, so the handle
    // is looked up again.
    if (windowFromHandle(handle) != nullptr)
        activeBackend().present(handle, windowBackingStore(handle));
}

} // namespace

bool takePaint(HWND filter, MSG* message)
{
    Window* chosen = nullptr;
    for (int index = 0; index < windowCount(); ++index) {
        Window* window = windowFromHandle(windowAt(index));
        const bool wanted = filter == nullptr || handleOf(window) == filter;
        if (wanted && window->invalid && paintable(*window)) {
            chosen = window;
            break;
        }
    }
    if (chosen == nullptr)
        return false;
    *message = MSG{handleOf(chosen), WM_PAINT, 0, 0};
    // The window stays invalid here. Until BeginPaint or a new state clears that, the same
    // WM_PAINT is offered again.
    return true;
}

BOOL RedrawWindow(HWND handle, const RECT* update, HRGN, UINT flags)
{
    Window* window = windowFromHandle(handle);
    if (window == nullptr)
        return FALSE;
    if ((flags & RDW_INVALIDATE) != 0)
        invalidateRect(*window, update != nullptr ? *update : clientRect(*window));
    return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
    Window* window = windowFromHandle(handle);
    if (window == nullptr || paint == nullptr)
        return nullptr;
    *paint = PAINTSTRUCT{};
    paint->hdc = openWindowDc(windowBackingStore(handle));
    paint->rcPaint = window->invalid ? window->update : RECT{0, 0, 0, 0};
    const bool erase = window->invalid && window->erase;
    // Both flags are cleared before WM_ERASEBKGND goes out, so an area the handler invalidates
    // survives for the next paint.
    window->invalid = false;
    window->erase = false;
    if (erase) {
        const WPARAM dc = reinterpret_cast<WPARAM>(paint->hdc);
        sendMessage(handle, WM_ERASEBKGND, dc, 0);
    }
    return paint->hdc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint)
{
    if (paint != nullptr && paint->hdc != nullptr)
        closeWindowDc(paint->hdc);
    present(handle);
    return TRUE;
}

HDC GetDC(HWND handle)
{
    if (windowFromHandle(handle) == nullptr)
        return nullptr;
    return openWindowDc(windowBackingStore(handle));
}

int ReleaseDC(HWND handle, HDC dc)
{
    if (dc == nullptr)
        return 0;
    closeWindowDc(dc);
    present(handle);
    return 1;
}
