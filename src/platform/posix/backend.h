// The contract between the POSIX window layer and a backend (a real display or the headless one).
// The layer owns windows, the message queue, timers and input state; a backend owns the screen,
// the clock and the event source. It registers a table of entries with setBackend and turns what
// arrives into feed calls. Rectangles are outer window rectangles in screen coordinates; the
// client area lies inside the virtual frame (FrameBorder on three sides, FrameTop on top).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/posix/api.h"
#include "platform/posix/surface.h"

// The virtual frame every window has: outer 906 x 644 holds a client area of 900 x 619.
constexpr int FrameBorder = 3;
constexpr int FrameTop = 22;

// The client area of a window with this outer rectangle, in screen coordinates: the one rule
// between outer and client that the layer and both backends use.
constexpr RECT clientAreaOf(const RECT& outer)
{
    return RECT{outer.left + FrameBorder, outer.top + FrameTop, outer.right - FrameBorder,
                outer.bottom - FrameBorder};
}
// The outer rectangle of a window with this client area, in screen coordinates.
constexpr RECT outerOf(const RECT& clientArea)
{
    return RECT{clientArea.left - FrameBorder, clientArea.top - FrameTop,
                clientArea.right + FrameBorder, clientArea.bottom + FrameBorder};
}
// The outer corner of a window whose client area starts at a screen point.
constexpr POINT outerCornerOf(POINT clientOrigin)
{
    const RECT outer =
        outerOf(RECT{clientOrigin.x, clientOrigin.y, clientOrigin.x, clientOrigin.y});
    return POINT{outer.left, outer.top};
}

// Timeout for waitForInput when no timer is pending.
constexpr uint32_t WaitForever = 0xFFFFFFFFu;

// Mouse buttons for feedButton.
enum class MouseButton { Left, Right };

// Entries a backend provides. All must be set; the layer calls them on its one thread.
struct Backend {
    // Screen size in pixels and the work area a maximised window fills, in screen coordinates.
    void (*screen)(int* width, int* height, RECT* workArea);
    // Monotonic milliseconds; timers run on it.
    uint64_t (*clockMs)();
    // Waits at most timeoutMs for input, feeding it; false when no input can ever arrive.
    bool (*waitForInput)(uint32_t timeoutMs);
    // The client pixels of a window changed: show them (after EndPaint and ReleaseDC).
    void (*present)(HWND window, const Surface* store);
    // A window was created (hidden) with this outer rectangle and title.
    void (*windowCreated)(HWND window, const RECT* outer, LPCWSTR title);
    // A window was shown or hidden.
    void (*windowShown)(HWND window, bool visible);
    // A window's outer rectangle changed (move, resize, maximise, restore).
    void (*windowMoved)(HWND window, const RECT* outer);
    // A window's title changed.
    void (*windowTitle)(HWND window, LPCWSTR title);
    // A window is being destroyed; the handle is invalid after this call.
    void (*windowDestroyed)(HWND window);
    // A window of ours became the clipboard's owner: other programs are to ask it from now.
    void (*clipboardClaimed)(HWND window);
    // Another program's clipboard text, asked for by a window of ours, written to text with its
    // terminator (at most capacity units in all, cut when longer); false when it holds no
    // text or gives none in time.
    bool (*fetchClipboard)(HWND window, wchar_t* text, size_t capacity);
};

// Registers the backend (null: the built-in idle screen of 1926 x 1105, clock stopped at 0).
void setBackend(const Backend* backend);

// ---- feeding input: each call queues messages in arrival order ----

// A character the key pressed last types in the user's layout, as WM_CHAR to the focus window;
// dropped, as the key was, while Alt is held without Ctrl.
void feedCharacter(wchar_t character);
// Another program took the clipboard: the text of ours on it is gone.
void feedClipboardLost();
// A key went down (repeat: an auto-repeated key-down) or up; goes to the focus window.
// As on Windows, a retrieved key-down that is not a repeat flips the key's toggled state.
void feedKey(int virtualKey, bool down, bool repeat);
// Sets the toggled state of a key (Caps Lock) without a message, to match the device; from then
// on that key's state follows these calls only, and its key-downs no longer flip it.
void feedKeyToggled(int virtualKey, bool on);
// The pointer moved to a screen position; the window under it (or the capture) gets WM_MOUSEMOVE.
void feedPointerMove(int screenX, int screenY);
// A button went down or up at the current pointer position.
void feedButton(MouseButton button, bool down);
// The wheel turned by delta (120 a notch, positive away from the user).
void feedWheel(int delta);
// The horizontal wheel turned by delta (120 a notch, positive to the right): WM_MOUSEHWHEEL.
void feedHorizontalWheel(int delta);
// Keyboard focus moved to a window (null: to no window of ours).
void feedFocus(HWND window);
// The user clicked the close box.
void feedClose(HWND window);
// The user clicked the maximise, restore or minimise caption button.
void feedMaximize(HWND window);
void feedRestore(HWND window);
void feedMinimize(HWND window);
// The user moved a window so its outer rectangle starts at left, top.
void feedUserMove(HWND window, int left, int top);
// The user or the window manager gave a window this outer rectangle (a new size, and a new
// corner when a left or top edge moved).
void feedUserResize(HWND window, const RECT& outer);
// The smallest client area the window accepts (x the width, y the height), from its answer to
// WM_GETMINMAXINFO, which is sent now.
POINT smallestClientSize(HWND window);
// Files were dropped on a window accepting files (at most 16 paths; false when not delivered).
bool feedDropFiles(HWND window, const wchar_t* const* paths, int count);
// The session ends (the display is gone, or the process was asked to stop): the backend is
// detached first, so nothing the windows do reaches the display, then every window gets
// WM_ENDSESSION (wParam TRUE) at once, as Windows sends it at a logoff. The caller exits next.
void feedSessionEnd();

// ---- folder change notices (ReadDirectoryChangesW) ----

// Whether the folder watches ask the kernel (inotify) for their notices; off at first, so
// only the fed ones below arrive. The X11 backend turns it on.
void useKernelChangeNotices(bool on);
// Makes every new folder watch fail, as on a file system that offers none (for tests).
void refuseFolderWatches(bool refused);
// A notice for an entry of every watched folder, as the kernel would report it.
void feedDirectoryChange(const wchar_t* name, DWORD action);
// Notices were lost: every watched folder's read completes with 0 bytes.
void feedDirectoryOverflow();
// Runs the completion routine of every read whose notices came (taking the kernel's first),
// as an alertable wait does; true when one ran.
bool runFolderCompletions();
// While an alertable wait waits, the descriptor that wakes it for kernel notices; -1 outside
// one or without kernel notices. A backend's waitForInput also returns when it is readable.
int alertableNoticeDescriptor();

// ---- for backends and tests ----

// The text a window of ours has on the clipboard (CF_UNICODETEXT, CR LF line ends) and its
// units before the terminator; null when the clipboard is another program's or holds nothing.
const wchar_t* ownClipboardText(size_t* units);

// Takes the next ready message in retrieval order without waiting; false when none is ready.
bool takeReadyMessage(MSG* message);
// Due time of the earliest timer on the backend's clock (UINT64_MAX when none runs).
uint64_t nextTimerDueMs();
// The windows that exist, in creation order (for a backend that shows them).
int windowCount();
HWND windowAt(int index);
// Forgets every window, class, timer, queued message, input state and the clipboard, sending
// no message.
void resetWindowLayer();
