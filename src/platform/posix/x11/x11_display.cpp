// Opening the display: one connection, the atoms in one request, a check of the visual (the
// backend converts the layer's pixels for 32-bit true-colour pixels only), and an error
// handler that keeps the program running when a request fails (a drag source that vanished,
// a focus change the server refuses): Xlib's default handler would end the process.
#include "platform/posix/x11/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Sets up the shared connection state, x11, in a fixed order: connect, install the error handler,
// take the default screen's values, check the visual, intern the atoms, then look for a window
// manager and the primary monitor. The last steps rely on the earlier ones, since the window
// manager check reads a root property through an atom interned just before. A failed start goes
// back through closeX11Display, which empties x11 again. Refused requests are merely counted, so
// callers learn of them by comparing x11ErrorCount before and after a sync.
X11Connection x11{};

namespace
{

// Opening and closing the display leave this running total alone, so a single reading says
// nothing; the difference between two does.
unsigned long requestErrors = 0;

// Xlib ignores the returned value. Errors arrive some time after the request that caused them,
// hence the XSync before the count is compared.
int countRequestError(Display* /*display*/, XErrorEvent* /*error*/)
{
    ++requestErrors;
    return 0;
}

// Counts the zero bits below the mask and wants eight set bits from there: 0xFF0000 gives 16,
// while 0xF800 shifts down to 0x1F and gives -1. A zero mask skips the loop and gives -1 too.
int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return (mask & 0xFF) == 0xFF ? shift : -1;
}

struct AtomName {
    const char* name;
    Atom X11Atoms::*field;
};

// Each row ties a name to its field through a member pointer, so the rows can stand in any order;
// a new atom needs a field and a row.
constexpr AtomName AtomNames[] = {
    {"WM_PROTOCOLS", &X11Atoms::wmProtocols},
    {"WM_DELETE_WINDOW", &X11Atoms::wmDeleteWindow},
    {"_NET_WM_NAME", &X11Atoms::netWmName},
    {"_NET_WM_ICON", &X11Atoms::netWmIcon},
    {"_NET_WM_PID", &X11Atoms::netWmPid},
    {"_NET_WM_STATE", &X11Atoms::netWmState},
    {"_NET_WM_STATE_HIDDEN", &X11Atoms::netWmStateHidden},
    {"_NET_WM_STATE_MAXIMIZED_VERT", &X11Atoms::netWmStateMaximizedVert},
    {"_NET_WM_STATE_MAXIMIZED_HORZ", &X11Atoms::netWmStateMaximizedHorz},
    {"_NET_WORKAREA", &X11Atoms::netWorkarea},
    {"_NET_SUPPORTING_WM_CHECK", &X11Atoms::netSupportingWmCheck},
    {"UTF8_STRING", &X11Atoms::utf8String},
    {"XdndAware", &X11Atoms::xdndAware},
    {"XdndEnter", &X11Atoms::xdndEnter},
    {"XdndPosition", &X11Atoms::xdndPosition},
    {"XdndStatus", &X11Atoms::xdndStatus},
    {"XdndLeave", &X11Atoms::xdndLeave},
    {"XdndDrop", &X11Atoms::xdndDrop},
    {"XdndFinished", &X11Atoms::xdndFinished},
    {"XdndSelection", &X11Atoms::xdndSelection},
    {"XdndTypeList", &X11Atoms::xdndTypeList},
    {"XdndActionCopy", &X11Atoms::xdndActionCopy},
    {"text/uri-list", &X11Atoms::uriList},
    {"TAVRUNE_DROP", &X11Atoms::dropTarget},
    {"CLIPBOARD", &X11Atoms::clipboard},
    {"TARGETS", &X11Atoms::targets},
    {"INCR", &X11Atoms::incr},
    {"text/plain;charset=utf-8", &X11Atoms::textPlainUtf8},
    {"TAVRUNE_CLIPBOARD", &X11Atoms::clipboardTarget},
};

// Interns every atom the backend uses with one round trip.
bool internAtoms()
{
    constexpr int count = sizeof AtomNames / sizeof AtomNames[0];
    // XInternAtoms takes pointers to non-const characters but does not write to the names, which
    // is what makes the const_cast below acceptable.
    char* names[count];
    for (int i = 0; i < count; ++i)
        names[i] = const_cast<char*>(AtomNames[i].name);
    Atom atoms[count];
    // False has the server create names it does not know yet, so a zero result means failure and
    // not just an absent atom.
    if (XInternAtoms(x11.display, names, count, False, atoms) == 0)
        return false;
    for (int i = 0; i < count; ++i)
        x11.atoms.*AtomNames[i].field = atoms[i];
    return true;
}

// True when the root names a window manager's check window.
bool windowManagerRuns()
{
    long checkWindow = 0;
    // One item is enough: the count tells whether the property exists, and the window it names is
    // not used.
    return readProperty32(x11.root, x11.atoms.netSupportingWmCheck, XA_WINDOW, &checkWindow, 1) ==
           1;
}

// The primary monitor from RandR 1.5's monitor list; the whole screen when the server has no
// such list (a single screen as a monitor).
void findPrimaryMonitor()
{
    // The whole screen goes in first, so that each early return below leaves a usable rectangle.
    x11.monitorLeft = 0;
    x11.monitorTop = 0;
    x11.monitorWidth = DisplayWidth(x11.display, x11.screen);
    x11.monitorHeight = DisplayHeight(x11.display, x11.screen);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Version 1.4 makes 104 and returns here; 1.5 makes 105 and goes on to the monitor list.
    if (XRRQueryExtension(x11.display, &event, &error) == False ||
        XRRQueryVersion(x11.display, &major, &minor) == 0 || major * 100 + minor < 105)
        return;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(x11.display, x11.root, True, &count);
    if (monitors == nullptr)
        return;
    // Starts at the first monitor for a list without a primary; -1 marks an empty list and keeps
    // the whole screen.
    int chosen = count > 0 ? 0 : -1;
    for (int i = 0; i < count; ++i)
        if (monitors[i].primary != False)
            chosen = i;
    if (chosen >= 0 && monitors[chosen].width > 0 && monitors[chosen].height > 0) {
        x11.monitorLeft = monitors[chosen].x;
        x11.monitorTop = monitors[chosen].y;
        x11.monitorWidth = monitors[chosen].width;
        x11.monitorHeight = monitors[chosen].height;
    }
    XRRFreeMonitors(monitors);
}

bool visualFits()
{
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(x11.visual);
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(x11.display, VisualIDMask, &wanted, &count);
    bool fits = false;
    if (info != nullptr && count > 0 && info->c_class == TrueColor && info->depth >= 24) {
        x11.redShift = shiftOf(info->red_mask);
        x11.greenShift = shiftOf(info->green_mask);
        x11.blueShift = shiftOf(info->blue_mask);
        // Depth is not storage size: pixels of depth 24 may take 24 or 32 bits. The server's
        // pixmap formats tell which, and pad stays 0, failing the check, when the depth is not
        // listed.
        int pad = 0;
        int formats = 0;
        XPixmapFormatValues* list = XListPixmapFormats(x11.display, &formats);
        for (int i = 0; list != nullptr && i < formats; ++i)
            if (list[i].depth == info->depth)
                pad = list[i].bits_per_pixel;
        if (list != nullptr)
            XFree(list);
        fits = pad == 32 && x11.redShift >= 0 && x11.greenShift >= 0 && x11.blueShift >= 0;
    }
    if (info != nullptr)
        XFree(info);
    return fits;
}

} // namespace

bool openX11Display()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || name[0] == '\0') {
        std::fputs("tavrune: no display: set DISPLAY to a running X server\n", stderr);
        return false;
    }
    x11 = X11Connection{};
    // Cleared first so that a value left by an earlier call is not reported as the reason.
    errno = 0;
    x11.display = XOpenDisplay(nullptr);
    if (x11.display == nullptr) {
        // Copied at once, since later library calls may change errno.
        const int reason = errno;
        std::fprintf(stderr, "tavrune: cannot open the display %s%s%s%s\n", name,
                     reason != 0 ? " (" : "", reason != 0 ? std::strerror(reason) : "",
                     reason != 0 ? ")" : "");
        return false;
    }
    // The handler belongs to the process, not to this connection, and stays installed after
    // closeX11Display.
    XSetErrorHandler(countRequestError);
    x11.screen = DefaultScreen(x11.display);
    x11.root = RootWindow(x11.display, x11.screen);
    x11.visual = DefaultVisual(x11.display, x11.screen);
    x11.depth = DefaultDepth(x11.display, x11.screen);
    if (!visualFits() || !internAtoms()) {
        std::fprintf(stderr, "tavrune: the display %s has no 24-bit colour visual\n", name);
        closeX11Display();
        return false;
    }
    x11.managed = windowManagerRuns();
    findPrimaryMonitor();
    return true;
}

unsigned long readProperty32(Window window, Atom property, Atom type, long* items,
                             unsigned long capacity)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // XGetWindowProperty also returns Success for an absent property or one of another type, so
    // the type and format must be checked before the data is read as longs.
    const bool read =
        XGetWindowProperty(x11.display, window, property, 0, static_cast<long>(capacity), False,
                           type, &actualType, &format, &count, &left, &data) == Success &&
        actualType == type && format == 32 && data != nullptr;
    count = read ? (count < capacity ? count : capacity) : 0;
    // Xlib hands format-32 items over as longs, whatever the size of a long.
    const long* values = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i < count; ++i)
        items[i] = values[i];
    // Xlib can allocate a buffer even when no items match, so it is freed whether or not the read
    // counted.
    if (data != nullptr)
        XFree(data);
    return count;
}

unsigned long x11ErrorCount()
{
    return requestErrors;
}

void closeX11Display()
{
    if (x11.display != nullptr)
        XCloseDisplay(x11.display);
    // Leaves display null, so a second call closes nothing.
    x11 = X11Connection{};
}
