// Internal records of the window layer shared by its files: classes, windows, the message queue,
// timers and input state, all in fixed tables. A window handle is the address of its table slot.
// "Outer" is the window rectangle in screen coordinates; the "client" area lies inside the
// virtual frame. "Sending" calls a window procedure now; "posting" queues a message.
#pragma once

#include <cstdint>

#include "platform/posix/backend.h"
#include "platform/posix/layer_api.h"

// Key state slots the layer keeps for the mouse buttons, as Windows does.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;

struct WindowClass {
    bool used;
    WNDPROC proc;
    HBRUSH background;
    wchar_t name[ClassNameCapacity];
};

struct Window {
    bool used;
    bool visible;
    bool destroying;
    bool invalid; // the update area is not empty
    bool erase;   // the background is to be erased at the next BeginPaint
    bool minimized;
    bool maximized; // maximised, or minimised from the maximised state
    DWORD style;    // without WS_VISIBLE, WS_MAXIMIZE and WS_MINIMIZE, which follow the state
    DWORD exStyle;
    WNDPROC proc;
    HBRUSH background;
    RECT outer;
    RECT normal;      // outer rectangle of the restored window while maximised
    RECT update;      // invalid part of the client area, in client coordinates
    uint32_t* pixels; // backing store, allocated once for the largest client area it can have
    int32_t storeWidth;
    int32_t storeHeight;
    Surface store;
    wchar_t title[TitleCapacity];
};

// ---- backend ----
const Backend& activeBackend();
uint64_t nowMs();
// The maximised outer rectangle and the screen size.
RECT workArea();
void screenSize(int* width, int* height);

// ---- classes ----
const WindowClass* findClass(LPCWSTR name);
void resetClasses();

// ---- windows ----
Window* windowFromHandle(HWND window);
HWND handleOf(const Window* window);
RECT clientRect(const Window& window);
POINT clientOrigin(const Window& window);
// The first visible window whose client area holds a screen point (null: none).
Window* windowAtPoint(POINT point);
LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void invalidateAll(Window& window, bool erase);
void maximizeWindow(Window& window);
void restoreWindow(Window& window);
void minimizeWindow(Window& window);
void moveWindowTo(Window& window, int left, int top);
// A user drag of the border, or a window manager's size: the window takes this outer corner
// and size, the size at least its WM_GETMINMAXINFO minimum and at most what its backing store
// holds; a maximised window stays maximised at that size (SIZE_MAXIMIZED), a minimised one
// ignores it.
void resizeWindowTo(Window& window, int left, int top, int width, int height);
void resetWindows();

// ---- queue ----
// Commands carried through the queue so user actions keep their place among input messages.
enum class QueuedCommand : uint8_t { None, Maximize, Restore, Minimize, Move, Resize };
bool postEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam, QueuedCommand command);
// Replaces the parameters of a trailing WM_MOUSEMOVE for the same window, as moves coalesce.
bool coalesceMouseMove(HWND window, WPARAM wParam, LPARAM lParam);
void dropQueuedFor(HWND window);
void resetQueue();

// ---- painting ----
// A WM_PAINT for the first visible window with an invalid area (null filter: any window).
bool takePaint(HWND filter, MSG* message);

// ---- timers ----
// Takes a due timer for the filter (null window: any) and schedules its next tick.
bool takeDueTimer(HWND filter, MSG* message);
void killTimersOf(HWND window);
void resetTimers();

// ---- input ----
void noteRetrieved(const MSG& message);
// Moves the keyboard focus now, sending WM_KILLFOCUS and WM_SETFOCUS (null: to no window).
void setFocusNow(HWND window);
HWND focusWindow();
void forgetWindowInput(HWND window);
void resetInput();

// ---- drops ----
void resetDrops();
void resetClipboard();

// Packs signed 16-bit coordinates the way mouse messages carry them.
inline LPARAM pointParam(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(x)),
                      static_cast<WORD>(static_cast<int16_t>(y)));
}
