// A drag source for the end-to-end tests: drops files on a window as a file manager would,
// through the X drag-and-drop protocol (enter, position, status, drop, the text/uri-list
// selection, finished). Usage: xdnd_drop WINDOW_ID X Y FILE... (X, Y on the screen).
// Exit status: 0 dropped and finished, 1 usage, 2 no display or no drop-aware window,
// 3 the target refused the drop or never answered, 4 the drop was not finished.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

constexpr long OurVersion = 5;
constexpr auto AnswerTimeout = std::chrono::seconds(10);

struct Atoms {
    Atom aware, enter, position, status, leave, drop, finished, selection, actionCopy, uriList;
};

Display* display = nullptr;
Atoms atoms{};
Window source = 0;
Window target = 0;
Time dropTime = CurrentTime;
std::string uriList;
bool dataSent = false;

// A window that is gone (a wrong id, a window closed meanwhile) is not drop-aware: errors
// must not end the program with Xlib's default handler.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

Atoms internAtoms()
{
    auto atom = [](const char* name) { return XInternAtom(display, name, False); };
    return {atom("XdndAware"),    atom("XdndEnter"),     atom("XdndPosition"),
            atom("XdndStatus"),   atom("XdndLeave"),     atom("XdndDrop"),
            atom("XdndFinished"), atom("XdndSelection"), atom("XdndActionCopy"),
            atom("text/uri-list")};
}

// The drop-aware protocol version of a window, 0 when it has none.
long awareVersion(Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    long version = 0;
    if (XGetWindowProperty(display, window, atoms.aware, 0, 1, False, AnyPropertyType, &type,
                           &format, &count, &left, &data) == Success &&
        data != nullptr && type == XA_ATOM && format == 32 && count == 1)
        version = static_cast<long>(*reinterpret_cast<Atom*>(data));
    if (data != nullptr)
        XFree(data);
    return version;
}

// The given window if it is drop-aware, else its ancestors, else the windows under the point.
Window findAwareWindow(Window start, int x, int y)
{
    Window root = DefaultRootWindow(display);
    for (Window w = start; w != 0 && w != root;) {
        if (awareVersion(w) > 0)
            return w;
        Window parent = 0, rootReturn = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, w, &rootReturn, &parent, &children, &count))
            break;
        if (children != nullptr)
            XFree(children);
        w = parent;
    }
    for (Window w = root;;) {
        int wx = 0, wy = 0;
        Window child = 0;
        if (!XTranslateCoordinates(display, root, w, x, y, &wx, &wy, &child) || child == 0)
            return 0;
        if (awareVersion(child) > 0)
            return child;
        w = child;
    }
}

// A file URI of an absolute path, with every byte outside the unreserved set and '/'
// percent-encoded.
std::string fileUri(const char* file)
{
    char* full = realpath(file, nullptr);
    std::string path = full != nullptr ? full : file;
    std::free(full);
    std::string uri = "file://";
    for (unsigned char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        char encoded[4];
        std::snprintf(encoded, sizeof encoded, "%%%02X", c);
        uri += plain ? std::string(1, static_cast<char>(c)) : std::string(encoded);
    }
    return uri;
}

void sendToTarget(Atom type, long l1, long l2, long l3, long l4)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(source);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// Gives the uri list to a requestor of the drop's selection; refuses any other target.
void answerSelectionRequest(const XSelectionRequestEvent& request)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    if (request.selection == atoms.selection && request.target == atoms.uriList) {
        Atom property = request.property != None ? request.property : request.target;
        XChangeProperty(display, request.requestor, property, atoms.uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uriList.data()),
                        static_cast<int>(uriList.size()));
        reply.xselection.property = property;
        dataSent = true;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

// Handles events until a client message of the type arrives (true) or the timeout passes;
// selection requests are answered on the way, whenever the target asks.
bool waitForMessage(Atom type, XClientMessageEvent& message)
{
    const auto deadline = std::chrono::steady_clock::now() + AnswerTimeout;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest)
                answerSelectionRequest(event.xselectionrequest);
            else if (event.type == PropertyNotify && dropTime == CurrentTime)
                dropTime = event.xproperty.time;
            else if (event.type == ClientMessage && event.xclient.message_type == type) {
                message = event.xclient;
                return true;
            }
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return false;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval wait{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
    }
}

// A server time for the selection and the drop: the time of a change to our own window.
Time serverTime()
{
    XChangeProperty(display, source, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("xdnd_drop"), 9);
    XFlush(display);
    for (int i = 0; i < 200 && dropTime == CurrentTime; ++i) {
        XEvent event;
        if (XCheckTypedWindowEvent(display, source, PropertyNotify, &event))
            dropTime = event.xproperty.time;
        else {
            timeval wait{0, 10000};
            select(0, nullptr, nullptr, nullptr, &wait);
        }
    }
    return dropTime;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: xdnd_drop WINDOW_ID X Y FILE...\n");
        return 1;
    }
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xdnd_drop: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreError);
    atoms = internAtoms();
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    target = findAwareWindow(static_cast<Window>(std::strtoul(argv[1], nullptr, 0)), x, y);
    if (target == 0) {
        std::fprintf(stderr, "xdnd_drop: no drop-aware window at %d, %d\n", x, y);
        return 2;
    }
    const long version = std::min(OurVersion, awareVersion(target));
    for (int i = 4; i < argc; ++i)
        uriList += fileUri(argv[i]) + "\r\n";

    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    source = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                           InputOnly, CopyFromParent, CWEventMask, &attributes);
    const Time now = serverTime();
    XSetSelectionOwner(display, atoms.selection, source, now);

    sendToTarget(atoms.enter, version << 24, static_cast<long>(atoms.uriList), None, None);
    sendToTarget(atoms.position, 0, (x << 16) | (y & 0xFFFF), static_cast<long>(now),
                 static_cast<long>(atoms.actionCopy));
    XClientMessageEvent status{};
    if (!waitForMessage(atoms.status, status) || (status.data.l[1] & 1) == 0) {
        sendToTarget(atoms.leave, 0, 0, 0, 0);
        std::fprintf(stderr, "xdnd_drop: window 0x%lx %s the drop\n", target,
                     status.message_type == atoms.status ? "refused" : "did not answer");
        return 3;
    }
    sendToTarget(atoms.drop, 0, static_cast<long>(now), 0, 0);
    XClientMessageEvent finished{};
    if (!waitForMessage(atoms.finished, finished)) {
        std::fprintf(stderr, "xdnd_drop: window 0x%lx did not finish the drop (%s)\n", target,
                     dataSent ? "the files were sent" : "it never asked for the files");
        return 4;
    }
    if (version >= 5 && (finished.data.l[1] & 1) == 0) {
        std::fprintf(stderr, "xdnd_drop: window 0x%lx finished without accepting\n", target);
        return 4;
    }
    XCloseDisplay(display);
    return 0;
}
