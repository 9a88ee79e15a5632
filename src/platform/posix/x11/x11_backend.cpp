// The X11 backend's entries. Windows are made with everything a desktop needs in a few
// requests and no round trip (hints, class, protocols, icon, drop awareness); a present puts
// the store at once when the window is mapped, else the expose that follows the map puts it
// (x11_picture.h says how). Maximise and restore are explicit moves and resizes done by the
// layer, told to the window manager; a size the window manager or the user gives comes back
// as the layer's own resize.
#include "platform/posix/x11/x11_backend.h"

#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

#include "platform/posix/backend.h"
#include "platform/posix/program_icon.h"
#include "platform/posix/utf8_paths.h"
#include "platform/posix/x11/frame_stamps.h"
#include "platform/posix/x11/x11_clipboard.h"
#include "platform/posix/x11/x11_display.h"
#include "platform/posix/x11/x11_events.h"
#include "platform/posix/x11/x11_picture.h"
#include "platform/posix/x11/x11_session_end.h"
#include "platform/posix/x11/x11_windows.h"

namespace
{

X11Window windows[WindowCapacity];
char titleBytes[2048];
unsigned char latinTitle[TitleCapacity];
// The work area, read once and again after the window manager changes it.
RECT knownWorkArea{};
bool workAreaKnown = false;
// _NET_WM_ICON: width, height, then the pixels, each a long whatever its size.
long iconData[2 + ProgramIconSize * ProgramIconSize];

// The title as UTF-8 for _NET_WM_NAME, and as Latin-1 (STRING, '?' for what it cannot hold)
// for WM_NAME, which older tools and window managers read.
void setTitle(Window window, LPCWSTR title)
{
    if (!widePathToBytes(title, titleBytes, sizeof titleBytes))
        titleBytes[0] = '\0';
    int length = 0;
    while (titleBytes[length] != '\0')
        ++length;
    XChangeProperty(x11.display, window, x11.atoms.netWmName, x11.atoms.utf8String, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(titleBytes), length);
    int latinLength = 0;
    for (; title[latinLength] != L'\0' && latinLength < TitleCapacity; ++latinLength) {
        const wchar_t character = title[latinLength];
        latinTitle[latinLength] =
            static_cast<unsigned char>(character >= 0 && character < 0x100 ? character : L'?');
    }
    XChangeProperty(x11.display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, latinTitle,
                    latinLength);
}

// Position and the sizes a user may drag the window to, from the layer's smallest client
// area up to the screen; static gravity makes the position the client area's, so a frame
// does not shift the window by its own size.
void setSizeHints(HWND handle, Window window, const RECT& client)
{
    const POINT smallest = smallestClientSize(handle);
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    hints.x = client.left;
    hints.y = client.top;
    hints.width = client.right - client.left;
    hints.height = client.bottom - client.top;
    hints.min_width = smallest.x;
    hints.min_height = smallest.y;
    hints.max_width = std::max(DisplayWidth(x11.display, x11.screen), hints.width);
    hints.max_height = std::max(DisplayHeight(x11.display, x11.screen), hints.height);
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(x11.display, window, &hints);
}

void setFixedProperties(Window window)
{
    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XSetWMHints(x11.display, window, &wmHints);
    char name[] = "tavrune";
    char className[] = "Tavrune";
    XClassHint classHint{name, className};
    XSetClassHint(x11.display, window, &classHint);
    Atom protocols[] = {x11.atoms.wmDeleteWindow};
    XSetWMProtocols(x11.display, window, protocols, 1);
    const long pid = getpid();
    XChangeProperty(x11.display, window, x11.atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XChangeProperty(x11.display, window, x11.atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(iconData),
                    2 + ProgramIconSize * ProgramIconSize);
    const long dropVersion = 5;
    XChangeProperty(x11.display, window, x11.atoms.xdndAware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dropVersion), 1);
}

void fillIconData()
{
    iconData[0] = ProgramIconSize;
    iconData[1] = ProgramIconSize;
    for (int y = 0; y < ProgramIconSize; ++y)
        for (int x = 0; x < ProgramIconSize; ++x)
            iconData[2 + y * ProgramIconSize + x] = programIconPixel(x, y);
}

// The part of the primary monitor a window manager leaves free: its work area (the first
// desktop's, which spans every monitor) cut to the monitor; the whole monitor without one.
RECT workAreaOf(const RECT& monitor)
{
    long values[4] = {};
    if (readProperty32(x11.root, x11.atoms.netWorkarea, XA_CARDINAL, values, 4) != 4)
        return monitor;
    const RECT area{std::max(monitor.left, static_cast<LONG>(values[0])),
                    std::max(monitor.top, static_cast<LONG>(values[1])),
                    std::min(monitor.right, static_cast<LONG>(values[0] + values[2])),
                    std::min(monitor.bottom, static_cast<LONG>(values[1] + values[3]))};
    return area.left < area.right && area.top < area.bottom ? area : monitor;
}

void screen(int* width, int* height, RECT* workArea)
{
    *width = x11.monitorWidth;
    *height = x11.monitorHeight;
    if (!workAreaKnown) {
        knownWorkArea =
            workAreaOf(RECT{x11.monitorLeft, x11.monitorTop, x11.monitorLeft + x11.monitorWidth,
                            x11.monitorTop + x11.monitorHeight});
        workAreaKnown = true;
    }
    *workArea = knownWorkArea;
}

uint64_t clockMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

// Waits for the display's events, or for a stop signal, which ends the session here.
bool waitForInput(uint32_t timeoutMs)
{
    endSessionIfAsked();
    if (XPending(x11.display) == 0) {
        // An alertable wait also ends when the kernel has change notices, and any wait when a
        // stop signal arrived (a negative descriptor is not watched).
        pollfd sources[3] = {{ConnectionNumber(x11.display), POLLIN, 0},
                             {alertableNoticeDescriptor(), POLLIN, 0},
                             {sessionEndDescriptor(), POLLIN, 0}};
        const int timeout = timeoutMs == WaitForever ? -1
                            : timeoutMs > INT_MAX    ? INT_MAX
                                                     : static_cast<int>(timeoutMs);
        if (poll(sources, 3, timeout) < 0 && errno != EINTR)
            return false;
        endSessionIfAsked();
    }
    while (XPending(x11.display) > 0) {
        XEvent event;
        XNextEvent(x11.display, &event);
        translateX11Event(event);
    }
    applyConfigures();
    return true;
}

void present(HWND handle, const Surface* store)
{
    X11Window* slot = x11WindowOfHandle(handle);
    if (slot == nullptr || store == nullptr)
        return;
    slot->presented = true;
    if (slot->mapped) {
        showStore(&slot->picture, slot->window, store, 0, 0, store->width, store->height);
        stampFrame();
        prepareSharedPicture(*slot, store);
    }
}

void windowCreated(HWND handle, const RECT* outer, LPCWSTR title)
{
    for (X11Window& slot : windows) {
        if (slot.window != 0)
            continue;
        const RECT client = clientAreaOf(*outer);
        XSetWindowAttributes attributes{};
        attributes.background_pixel = BlackPixel(x11.display, x11.screen);
        attributes.bit_gravity = NorthWestGravity;
        attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask |
                                ButtonReleaseMask | PointerMotionMask | ExposureMask |
                                StructureNotifyMask | FocusChangeMask | PropertyChangeMask;
        const Window window = XCreateWindow(x11.display, x11.root, client.left, client.top,
                                            static_cast<unsigned>(client.right - client.left),
                                            static_cast<unsigned>(client.bottom - client.top), 0,
                                            CopyFromParent, InputOutput, CopyFromParent,
                                            CWBackPixel | CWBitGravity | CWEventMask, &attributes);
        if (window == 0)
            return;
        slot = X11Window{};
        slot.handle = handle;
        slot.window = window;
        slot.parent = x11.root;
        slot.configured = client;
        setSizeHints(handle, window, client);
        setFixedProperties(window);
        setTitle(window, title);
        return;
    }
}

void windowShown(HWND handle, bool visible)
{
    X11Window* slot = x11WindowOfHandle(handle);
    if (slot == nullptr)
        return;
    if (visible) {
        XMapRaised(x11.display, slot->window);
    } else {
        XWithdrawWindow(x11.display, slot->window, x11.screen);
        slot->mapped = false;
    }
    XFlush(x11.display);
}

// Tells the window manager the layer's own maximise or restore (a saved maximised state at
// start), so its frame and its idea of the window's size follow: the property while the
// window is not mapped yet, and the EWMH request that changes it once it may be.
void askWindowManagerState(X11Window& slot, bool maximized)
{
    slot.maximized = maximized;
    const long states[2] = {static_cast<long>(x11.atoms.netWmStateMaximizedVert),
                            static_cast<long>(x11.atoms.netWmStateMaximizedHorz)};
    if (!slot.mapped)
        XChangeProperty(x11.display, slot.window, x11.atoms.netWmState, XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(states),
                        maximized ? 2 : 0);
    if (!x11.managed)
        return;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = slot.window;
    request.xclient.message_type = x11.atoms.netWmState;
    request.xclient.format = 32;
    request.xclient.data.l[0] = maximized ? 1 : 0; // add or remove
    request.xclient.data.l[1] = states[0];
    request.xclient.data.l[2] = states[1];
    request.xclient.data.l[3] = 1; // from an application
    XSendEvent(x11.display, x11.root, False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
}

void windowMoved(HWND handle, const RECT* outer)
{
    X11Window* slot = x11WindowOfHandle(handle);
    if (slot == nullptr)
        return;
    const bool maximized =
        (static_cast<DWORD>(GetWindowLongA(handle, GWL_STYLE)) & WS_MAXIMIZE) != 0;
    if (maximized != slot->maximized)
        askWindowManagerState(*slot, maximized);
    const RECT client = clientAreaOf(*outer);
    setSizeHints(handle, slot->window, client);
    if (client.left == slot->configured.left && client.top == slot->configured.top &&
        client.right == slot->configured.right && client.bottom == slot->configured.bottom) {
        XFlush(x11.display);
        return;
    }
    slot->moveSerial = NextRequest(x11.display);
    XMoveResizeWindow(x11.display, slot->window, client.left, client.top,
                      static_cast<unsigned>(client.right - client.left),
                      static_cast<unsigned>(client.bottom - client.top));
    XFlush(x11.display);
}

void windowTitle(HWND handle, LPCWSTR title)
{
    if (X11Window* slot = x11WindowOfHandle(handle)) {
        setTitle(slot->window, title);
        XFlush(x11.display);
    }
}

void windowDestroyed(HWND handle)
{
    if (X11Window* slot = x11WindowOfHandle(handle)) {
        releasePicture(&slot->picture);
        XDestroyWindow(x11.display, slot->window);
        XFlush(x11.display);
        *slot = X11Window{};
    }
}

constexpr Backend X11Backend = {screen,          clockMs,           waitForInput,     present,
                                windowCreated,   windowShown,       windowMoved,      windowTitle,
                                windowDestroyed, claimX11Clipboard, fetchX11Clipboard};

} // namespace

void prepareSharedPicture(X11Window& slot, const Surface* store)
{
    preparePicture(&slot.picture, slot.window, store, DisplayWidth(x11.display, x11.screen),
                   DisplayHeight(x11.display, x11.screen));
}

void forgetWorkArea()
{
    workAreaKnown = false;
}

X11Window* x11WindowOf(Window window)
{
    for (X11Window& slot : windows)
        if (slot.window != 0 && slot.window == window)
            return &slot;
    return nullptr;
}

X11Window* x11WindowOfHandle(HWND handle)
{
    for (X11Window& slot : windows)
        if (slot.window != 0 && slot.handle == handle)
            return &slot;
    return nullptr;
}

bool startX11Backend()
{
    if (!openX11Display())
        return false;
    // Auto-repeat as presses without releases between them, so a held key reads as Windows
    // reports it.
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(x11.display, True, &detectable);
    // The root's property changes tell when the window manager's work area changes.
    XSelectInput(x11.display, x11.root, PropertyChangeMask);
    fillIconData();
    startFrameStamps();
    useKernelChangeNotices(true);
    setBackend(&X11Backend);
    return true;
}

void stopX11Backend()
{
    for (X11Window& slot : windows) {
        if (slot.window != 0) {
            releasePicture(&slot.picture);
            XDestroyWindow(x11.display, slot.window);
        }
        slot = X11Window{};
    }
    setBackend(nullptr);
    useKernelChangeNotices(false);
    closeX11Display();
}
