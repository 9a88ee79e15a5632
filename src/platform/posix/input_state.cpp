// Input fed by the backend becomes queued messages: keys for the focus window, pointer and button
// messages for the window under the pointer (or the capture), the wheel for the focus window.
// Keyboard state as GetKeyState reports it follows the key messages as they are retrieved; the
// pointer position and the buttons follow the feed at once.
#include "platform/posix/window_layer.h"

namespace
{

constexpr int KeyCount = 256;
constexpr BYTE DownBit = 0x80;
constexpr BYTE ToggledBit = 0x01;
constexpr int VkF10 = 0x79;
constexpr WPARAM MkLeft = 0x0001;
constexpr WPARAM MkRight = 0x0002;
constexpr WPARAM MkShift = 0x0004;
constexpr WPARAM MkControl = 0x0008;
BYTE keyState[KeyCount];      // as of the last retrieved message
bool pressed[KeyCount];       // as fed, for modifiers of messages being queued
bool deviceToggled[KeyCount]; // the toggled state is set by the backend, not by key-downs
POINT cursor;
HWND focus;
HWND capture;

int keyIndex(int virtualKey)
{
    return virtualKey & 0xFF;
}

WPARAM mouseKeys()
{
    WPARAM keys = 0;
    keys |= pressed[VK_LBUTTON] ? MkLeft : 0;
    keys |= pressed[VK_RBUTTON] ? MkRight : 0;
    keys |= pressed[VK_SHIFT] ? MkShift : 0;
    keys |= pressed[VK_CONTROL] ? MkControl : 0;
    return keys;
}

// The window pointer input goes to: the capture, else the frontmost client area under it.
HWND pointerTarget()
{
    if (capture != nullptr)
        return capture;
    const Window* window = windowAtPoint(cursor);
    return window != nullptr ? handleOf(window) : nullptr;
}

LPARAM clientParam(HWND handle)
{
    const Window* window = windowFromHandle(handle);
    const POINT origin = clientOrigin(*window);
    return pointParam(cursor.x - origin.x, cursor.y - origin.y);
}

void applyKey(int index, bool down)
{
    if (down && (keyState[index] & DownBit) == 0 && !deviceToggled[index])
        keyState[index] ^= ToggledBit;
    keyState[index] =
        static_cast<BYTE>(down ? keyState[index] | DownBit : keyState[index] & ~DownBit);
}

UINT buttonMessage(MouseButton button, bool down)
{
    if (button == MouseButton::Left)
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
}

// Keys with Alt held, and F10, are system keys on Windows; the viewer handles none of them.
bool isSystemKey(int index)
{
    return (pressed[VK_MENU] || index == VK_MENU || index == VkF10) && !pressed[VK_CONTROL];
}

void queueFocusChange(HWND window)
{
    if (window == focus)
        return;
    const HWND old = focus;
    focus = window;
    if (old != nullptr)
        postEntry(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0, QueuedCommand::None);
    if (window != nullptr)
        postEntry(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0, QueuedCommand::None);
}

} // namespace

void noteRetrieved(const MSG& message)
{
    const UINT kind = message.message;
    if (kind == WM_KEYDOWN)
        applyKey(keyIndex(static_cast<int>(message.wParam)), true);
    else if (kind == WM_KEYUP)
        applyKey(keyIndex(static_cast<int>(message.wParam)), false);
}

void setFocusNow(HWND window)
{
    if (window == focus)
        return;
    const HWND old = focus;
    focus = window;
    if (old != nullptr)
        sendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window != nullptr && focus == window)
        sendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

HWND focusWindow()
{
    return focus;
}

void forgetWindowInput(HWND window)
{
    focus = focus == window ? nullptr : focus;
    capture = capture == window ? nullptr : capture;
}

void resetInput()
{
    for (int index = 0; index < KeyCount; ++index) {
        keyState[index] = 0;
        pressed[index] = false;
        deviceToggled[index] = false;
    }
    cursor = POINT{0, 0};
    focus = nullptr;
    capture = nullptr;
}

// lParam: repeat count 1, bit 30 when the key was already down, bit 31 on release. A system key
// changes the key state at once and queues nothing.
void feedKey(int virtualKey, bool down, bool repeat)
{
    const int index = keyIndex(virtualKey);
    const bool wasDown = pressed[index] || repeat;
    pressed[index] = down;
    const bool system = isSystemKey(index);
    if (focus == nullptr || system) {
        applyKey(index, down);
        return;
    }
    DWORD bits = 1;
    bits |= (!down || wasDown) ? (1u << 30) : 0;
    bits |= !down ? (1u << 31) : 0;
    if (!postEntry(focus, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(index),
                   static_cast<LPARAM>(bits), QueuedCommand::None))
        applyKey(index, down);
}

void feedCharacter(wchar_t character)
{
    if (focus == nullptr || (pressed[VK_MENU] && !pressed[VK_CONTROL]))
        return;
    postEntry(focus, WM_CHAR, static_cast<WPARAM>(character), 1, QueuedCommand::None);
}

void feedKeyToggled(int virtualKey, bool on)
{
    const int index = keyIndex(virtualKey);
    deviceToggled[index] = true;
    keyState[index] =
        static_cast<BYTE>(on ? keyState[index] | ToggledBit : keyState[index] & ~ToggledBit);
}

void feedPointerMove(int screenX, int screenY)
{
    cursor = POINT{screenX, screenY};
    const HWND target = pointerTarget();
    if (target == nullptr)
        return;
    const WPARAM keys = mouseKeys();
    const LPARAM where = clientParam(target);
    if (!coalesceMouseMove(target, keys, where))
        postEntry(target, WM_MOUSEMOVE, keys, where, QueuedCommand::None);
}

void feedButton(MouseButton button, bool down)
{
    const int key = button == MouseButton::Left ? VK_LBUTTON : VK_RBUTTON;
    pressed[key] = down;
    applyKey(key, down);
    const HWND target = pointerTarget();
    if (target == nullptr)
        return;
    if (down)
        queueFocusChange(target);
    postEntry(target, buttonMessage(button, down), mouseKeys(), clientParam(target),
              QueuedCommand::None);
}

namespace
{

// The wheel goes to the focus window, with the pointer in screen coordinates, as on Windows.
void feedWheelMessage(UINT message, int delta)
{
    HWND target = focus != nullptr ? focus : pointerTarget();
    if (target == nullptr || delta == 0)
        return;
    const int clamped = delta < -32768 ? -32768 : delta > 32767 ? 32767 : delta;
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(mouseKeys()),
                                     static_cast<WORD>(static_cast<int16_t>(clamped)));
    postEntry(target, message, wParam, pointParam(cursor.x, cursor.y), QueuedCommand::None);
}

} // namespace

void feedWheel(int delta)
{
    feedWheelMessage(WM_MOUSEWHEEL, delta);
}

void feedHorizontalWheel(int delta)
{
    feedWheelMessage(WM_MOUSEHWHEEL, delta);
}

void feedFocus(HWND window)
{
    queueFocusChange(windowFromHandle(window) != nullptr ? window : nullptr);
}

void feedClose(HWND window)
{
    if (windowFromHandle(window) != nullptr)
        postEntry(window, WM_CLOSE, 0, 0, QueuedCommand::None);
}

void feedMaximize(HWND window)
{
    postEntry(window, 0, 0, 0, QueuedCommand::Maximize);
}
void feedRestore(HWND window)
{
    postEntry(window, 0, 0, 0, QueuedCommand::Restore);
}
void feedMinimize(HWND window)
{
    postEntry(window, 0, 0, 0, QueuedCommand::Minimize);
}

void feedUserMove(HWND window, int left, int top)
{
    postEntry(window, 0, static_cast<WPARAM>(left), top, QueuedCommand::Move);
}

// The rectangle travels in the entry's two words: the corner in one, the size in the other.
void feedUserResize(HWND window, const RECT& outer)
{
    const auto pack = [](LONG low, LONG high) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
               static_cast<uint32_t>(low);
    };
    postEntry(window, 0, static_cast<WPARAM>(pack(outer.left, outer.top)),
              static_cast<LPARAM>(pack(outer.right - outer.left, outer.bottom - outer.top)),
              QueuedCommand::Resize);
}

SHORT GetKeyState(int virtualKey)
{
    const BYTE state = keyState[keyIndex(virtualKey)];
    const int value = ((state & DownBit) != 0 ? 0x8000 : 0) | ((state & ToggledBit) != 0 ? 1 : 0);
    return static_cast<SHORT>(value);
}

BOOL GetCursorPos(LPPOINT point)
{
    if (point == nullptr)
        return FALSE;
    *point = cursor;
    return TRUE;
}

// A window that loses the capture to another, or by release, hears of it.
HWND SetCapture(HWND window)
{
    const HWND old = capture;
    if (windowFromHandle(window) == nullptr)
        return old;
    capture = window;
    if (old != nullptr && old != window)
        sendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return old;
}

BOOL ReleaseCapture()
{
    const HWND old = capture;
    capture = nullptr;
    if (old != nullptr)
        sendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}
