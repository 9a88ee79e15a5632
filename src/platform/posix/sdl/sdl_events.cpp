// SDL events to the window layer's input: keys by scancode, Caps Lock from SDL's modifier
// state, the pointer in screen coordinates, wheel notches, dropped files and window events.
#include "platform/posix/sdl/sdl_events.h"

#include "platform/posix/backend.h"
#include "platform/posix/sdl/sdl_backend.h"
#include "platform/posix/sdl/sdl_keys.h"
#include "platform/posix/utf8_paths.h"

namespace
{

// Static buffers that a drop fills file by file. The next drop reuses them, so their text is
// stable only until another begin event arrives.
wchar_t dropPaths[kDropPaths][kDropPathCapacity];
const wchar_t* dropList[kDropPaths];
int dropCount = 0;
HWND dropWindow = nullptr;

// Derives the client origin from the layer's own record of the window's outer rectangle, so
// pointer and move events are measured against the position the layer believes in.
POINT clientOriginOf(HWND window)
{
    RECT outer{};
    GetWindowRect(window, &outer);
    const RECT client = clientAreaOf(outer);
    return POINT{client.left, client.top};
}

// Turns client coordinates into screen ones and feeds them only when they differ from the current
// pointer. With the client origin at (100, 50), an event at (5, 7) becomes (105, 57), and a second
// event at the same place feeds nothing.
void movePointer(HWND window, int x, int y)
{
    POINT origin = clientOriginOf(window);
    POINT now{};
    GetCursorPos(&now);
    if (now.x != origin.x + x || now.y != origin.y + y)
        feedPointerMove(origin.x + x, origin.y + y);
}

// Caps Lock's state comes from SDL; the key itself is not fed, so nothing flips it twice.
void onKey(const SDL_KeyboardEvent& key)
{
    // This runs before the scancode is looked up, so even a key without a mapping brings the Caps
    // Lock state up to date.
    feedKeyToggled(VK_CAPITAL, (key.keysym.mod & KMOD_CAPS) != 0);
    int virtualKey = virtualKeyOf(key.keysym.scancode);
    if (virtualKey == 0 || virtualKey == VK_CAPITAL)
        return;
    feedKey(virtualKey, key.state == SDL_PRESSED, key.repeat != 0);
}

void onButton(const SDL_MouseButtonEvent& button)
{
    HWND window = sdlWindowHandle(button.windowID);
    if (window == nullptr)
        return;
    // The pointer moves first, so that the press or release that follows is fed with the pointer
    // already at the place of the click.
    movePointer(window, button.x, button.y);
    if (button.button == SDL_BUTTON_LEFT)
        feedButton(MouseButton::Left, button.state == SDL_PRESSED);
    else if (button.button == SDL_BUTTON_RIGHT)
        feedButton(MouseButton::Right, button.state == SDL_PRESSED);
}

// One wheel message per notch, as a notched wheel sends them.
void onWheel(const SDL_MouseWheelEvent& wheel)
{
    // A flipped wheel reports its direction reversed, so the sign is turned back before counting:
    // y = 3 then feeds -120 three times.
    int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    for (; notches > 0; --notches)
        feedWheel(120);
    for (; notches < 0; ++notches)
        feedWheel(-120);
}

// The pointer list is rebuilt from the first dropCount buffers and handed over only when there is
// a known window and at least one path. Both fields are cleared either way, so nothing carries
// over into the next drop.
void deliverDrop()
{
    for (int i = 0; i < dropCount; ++i)
        dropList[i] = dropPaths[i];
    if (dropWindow != nullptr && dropCount > 0)
        feedDropFiles(dropWindow, dropList, dropCount);
    dropCount = 0;
    dropWindow = nullptr;
}

// Collects one drop over several events: begin clears the count, each file adds a path, and
// complete delivers them together.
void onDrop(const SDL_DropEvent& drop)
{
    if (drop.type == SDL_DROPBEGIN) {
        dropCount = 0;
        dropWindow = sdlWindowHandle(drop.windowID);
    } else if (drop.type == SDL_DROPFILE && drop.file != nullptr) {
        // When no begin event gave a known window, the file event's own window id is tried
        // instead.
        if (dropWindow == nullptr)
            dropWindow = sdlWindowHandle(drop.windowID);
        // Paths beyond kDropPaths are left out, and the ones already stored are still delivered.
        if (dropCount < kDropPaths)
            pathBytesToWide(drop.file, dropPaths[dropCount++], kDropPathCapacity);
    } else if (drop.type == SDL_DROPCOMPLETE) {
        deliverDrop();
    }
    // SDL hands ownership of the file string to the receiver, so it is freed here for every drop
    // event, including a path that found no room.
    if (drop.file != nullptr)
        SDL_free(drop.file);
}

void onWindowEvent(const SDL_WindowEvent& event)
{
    HWND window = sdlWindowHandle(event.windowID);
    if (window == nullptr)
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        feedClose(window);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        feedFocus(window);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Null tells the layer that none of its windows holds the focus.
        feedFocus(nullptr);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        feedMaximize(window);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        feedMinimize(window);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        feedRestore(window);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
        break;
    case SDL_WINDOWEVENT_MOVED: {
        // The event carries the client position. If it equals the recorded origin, the layer
        // already knows of the move, as after one it made itself, and nothing is fed; otherwise
        // the outer corner is passed on.
        POINT origin = clientOriginOf(window);
        POINT corner = outerCornerOf(POINT{event.data1, event.data2});
        if (origin.x != event.data1 || origin.y != event.data2)
            feedUserMove(window, corner.x, corner.y);
        break;
    }
    default:
        break;
    }
}

} // namespace

void translateSdlEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        onKey(event.key);
        break;
    case SDL_MOUSEMOTION:
        if (HWND window = sdlWindowHandle(event.motion.windowID))
            movePointer(window, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        onButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        onWheel(event.wheel);
        break;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPCOMPLETE:
        onDrop(event.drop);
        break;
    case SDL_WINDOWEVENT:
        onWindowEvent(event.window);
        break;
    case SDL_QUIT:
        // A quit event names no window, so the close request goes to the layer's windows by index.
        for (int i = 0; i < windowCount(); ++i)
            feedClose(windowAt(i));
        break;
    default:
        break;
    }
}
