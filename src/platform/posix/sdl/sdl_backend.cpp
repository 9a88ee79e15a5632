// The SDL2 backend. Each layer window is an SDL window covering its client area (the layer
// draws no frame of its own: a desktop's window manager adds the real one). Maximise and
// restore are explicit moves and resizes, since SDL's own maximise does nothing without a
// window manager. The pointer's screen position is the client origin plus the event's
// coordinates: SDL's global mouse state freezes while a button is held.
#include "platform/posix/sdl/sdl_backend.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/posix/backend.h"
#include "platform/posix/sdl/frame_stamps.h"
#include "platform/posix/sdl/sdl_events.h"
#include "platform/posix/sdl/sdl_icon.h"
#include "platform/posix/utf8_paths.h"

namespace
{

struct SdlWindow {
    HWND handle;
    SDL_Window* window;
};

SdlWindow windows[kWindowCapacity];
char titleBytes[2048];

SdlWindow* slotOf(HWND handle)
{
    for (SdlWindow& slot : windows)
        if (slot.window != nullptr && slot.handle == handle)
            return &slot;
    return nullptr;
}

void setTitle(SDL_Window* window, LPCWSTR title)
{
    if (!widePathToBytes(title, titleBytes, sizeof titleBytes))
        titleBytes[0] = '\0';
    SDL_SetWindowTitle(window, titleBytes);
}

void placeWindow(SDL_Window* window, const RECT* outer)
{
    RECT client = clientAreaOf(*outer);
    SDL_SetWindowPosition(window, client.left, client.top);
    SDL_SetWindowSize(window, client.right - client.left, client.bottom - client.top);
}

void screen(int* width, int* height, RECT* workArea)
{
    SDL_Rect bounds{0, 0, 1024, 768};
    SDL_GetDisplayBounds(0, &bounds);
    SDL_Rect usable = bounds;
    SDL_GetDisplayUsableBounds(0, &usable);
    *width = bounds.w;
    *height = bounds.h;
    *workArea = RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
}

uint64_t clockMs()
{
    return SDL_GetTicks64();
}

bool waitForInput(uint32_t timeoutMs)
{
    SDL_Event event;
    int timeout = timeoutMs == kWaitForever ? -1 : static_cast<int>(timeoutMs);
    if (SDL_WaitEventTimeout(&event, timeout) == 0)
        return true;
    do
        translateSdlEvent(event);
    while (SDL_PollEvent(&event) != 0);
    return true;
}

void present(HWND handle, const Surface* store)
{
    SdlWindow* slot = slotOf(handle);
    if (slot == nullptr || store == nullptr)
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(slot->window);
    if (surface == nullptr)
        return;
    int width = store->width < surface->w ? store->width : surface->w;
    int height = store->height < surface->h ? store->height : surface->h;
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_XBGR8888, store->pixels, store->width * 4,
                      surface->format->format, surface->pixels, surface->pitch);
    if (SDL_UpdateWindowSurface(slot->window) == 0)
        stampFrame();
}

void windowCreated(HWND handle, const RECT* outer, LPCWSTR title)
{
    for (SdlWindow& slot : windows) {
        if (slot.window != nullptr)
            continue;
        RECT client = clientAreaOf(*outer);
        slot.window = SDL_CreateWindow("", client.left, client.top, client.right - client.left,
                                       client.bottom - client.top, SDL_WINDOW_HIDDEN);
        if (slot.window == nullptr)
            return;
        slot.handle = handle;
        setTitle(slot.window, title);
        setProgramIcon(slot.window);
        return;
    }
}

void windowShown(HWND handle, bool visible)
{
    if (SdlWindow* slot = slotOf(handle)) {
        if (visible)
            SDL_ShowWindow(slot->window);
        else
            SDL_HideWindow(slot->window);
    }
}

void windowMoved(HWND handle, const RECT* outer)
{
    if (SdlWindow* slot = slotOf(handle))
        placeWindow(slot->window, outer);
}

void windowTitle(HWND handle, LPCWSTR title)
{
    if (SdlWindow* slot = slotOf(handle))
        setTitle(slot->window, title);
}

void windowDestroyed(HWND handle)
{
    if (SdlWindow* slot = slotOf(handle)) {
        SDL_DestroyWindow(slot->window);
        *slot = SdlWindow{};
    }
}

constexpr Backend sdlBackend = {screen,      clockMs,       waitForInput,
                                present,     windowCreated, windowShown,
                                windowMoved, windowTitle,   windowDestroyed};

// SDL falls back to a driver without a screen when it cannot open the display.
bool hasRealDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return false;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    bool asked = requested != nullptr && std::strcmp(requested, driver) == 0;
    return asked || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
}

// The viewer reads keys by scancode and never composed text, so Xlib is told to set up no input
// method (XMODIFIERS) and to read an empty Compose table (XCOMPOSEFILE) when SDL opens the
// display: parsing the locale's Compose file was the largest part of the start.
void declineInputMethods()
{
    setenv("XMODIFIERS", "@im=none", 1);
    setenv("XCOMPOSEFILE", "/dev/null", 1);
}

} // namespace

HWND sdlWindowHandle(uint32_t windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    for (const SdlWindow& slot : windows)
        if (slot.window != nullptr && slot.window == window)
            return slot.handle;
    return nullptr;
}

bool startSdlBackend()
{
    if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        std::fputs("tavrune: no display: set DISPLAY to a running X server\n", stderr);
        return false;
    }
    // Without a Wayland session, ask for X11 straight away rather than probing Wayland first.
    if (SDL_getenv("WAYLAND_DISPLAY") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    declineInputMethods();
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window surface stays the display's own: an accelerated one would make SDL destroy
    // and recreate the shown window at the first paint.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !hasRealDisplay()) {
        std::fprintf(stderr, "tavrune: cannot open the display %s (%s)\n",
                     SDL_getenv("DISPLAY") != nullptr ? SDL_getenv("DISPLAY") : "", SDL_GetError());
        SDL_Quit();
        return false;
    }
    startFrameStamps();
    SDL_StopTextInput();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    setBackend(&sdlBackend);
    return true;
}

void stopSdlBackend()
{
    for (SdlWindow& slot : windows) {
        if (slot.window != nullptr)
            SDL_DestroyWindow(slot.window);
        slot = SdlWindow{};
    }
    setBackend(nullptr);
    SDL_Quit();
}
