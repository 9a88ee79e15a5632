// The headless backend: a screen with no display and a fake clock, for tests. Tests post input,
// move the pointer, press the caption buttons, drop files, advance the clock, pump messages until
// idle, read client pixels and save a screenshot, type characters and use the clipboard as
// another program would. The "main window" is the first window created.
// Input calls queue messages; nothing runs until a pump (or GetMessageW) takes them.
// GetMessageW never blocks here: with nothing ready it returns FALSE with WM_QUIT and exit code
// -1, as if the program had been told to quit, since no input can arrive on its own.
#pragma once

#include <cstdint>

#include "platform/posix/backend.h"

// What a pump saw: the quit message and its exit code, and how many messages it dispatched.
struct HeadlessPump {
    bool quit;
    int exitCode;
    int dispatched;
};

// Starts afresh: no windows, classes, timers or input, the clock at 0, the pointer at 0, 0 and
// a screen whose full-screen client area (the maximised client area) is width x height.
// The screen itself is that area plus the virtual frame: 1926 x 1105 for the default.
void headlessStart(int fullScreenClientWidth = 1920, int fullScreenClientHeight = 1080);

HWND headlessMainWindow();
uint64_t headlessNow();

// Keys: a key-down followed by `repeats` auto-repeated key-downs; a key-up; both.
void headlessKeyDown(int virtualKey, int repeats = 0);
void headlessKeyUp(int virtualKey);
void headlessKeyPress(int virtualKey);
// Characters typed, each as the WM_CHAR a key of the user's layout gives, without key messages.
void headlessType(const wchar_t* characters);
// Presses and releases Caps Lock when its toggled state is not already `on`.
void headlessCapsLock(bool on);

// Pointer in screen coordinates, or in client coordinates of the main window.
void headlessMovePointer(int screenX, int screenY);
void headlessMovePointerToClient(int clientX, int clientY);
// Buttons at the current pointer position.
void headlessButtonDown(MouseButton button);
void headlessButtonUp(MouseButton button);
// The wheel by delta (120 a notch; positive away from the user).
void headlessWheel(int delta);
// The horizontal wheel by delta (120 a notch; positive to the right).
void headlessHorizontalWheel(int delta);

// The user's window actions on the main window: caption buttons, focus, dragging the caption
// or the border (to an outer size).
void headlessMaximize();
void headlessRestore();
void headlessMinimize();
void headlessCloseBox();
void headlessFocusLoss();
void headlessFocusGain();
void headlessMoveWindow(int left, int top);
void headlessResizeWindow(int width, int height); // an outer size, the corner kept
// Drops files on the main window; false when it does not accept files or no handle is free.
bool headlessDropFiles(const wchar_t* const* paths, int count);

// Another program puts text on the clipboard (cut to ClipboardReceiveUnits units).
void headlessSetClipboard(const wchar_t* text);
// The clipboard's text as another program would paste it: ours (CR LF line ends) or the other
// program's; null when it holds no text.
const wchar_t* headlessClipboard();

// Dispatches every ready message (paints and due timers included) without blocking; stops at
// WM_QUIT, or when a window is offered WM_PAINT again right after not validating it.
HeadlessPump headlessPump();
// Moves the clock forward by ms, pumping at each timer tick that falls due on the way and at
// the end, as a program that is idle would receive them.
HeadlessPump headlessAdvance(uint32_t ms);
// Moves the clock forward without pumping, as if the program were busy: ticks wait and merge.
void headlessSkipTime(uint32_t ms);

// A client pixel of a window (default: the main window); HeadlessInvalidColor outside the client
// area.
constexpr COLORREF HeadlessInvalidColor = 0xFFFFFFFFu;
COLORREF headlessPixel(int clientX, int clientY, HWND window = nullptr);
// Writes the client area of a window (default: the main window) as an RGB PNG file.
bool headlessSavePng(const char* path, HWND window = nullptr);

// Presentations of backing stores so far, and the last title the main window was given.
int headlessPresentCount();
const wchar_t* headlessTitle();
