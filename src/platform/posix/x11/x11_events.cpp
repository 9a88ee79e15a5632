// X events to the window layer's input: command keys by key code, other keys and the
// characters they type through the keyboard map, Caps Lock from the event's modifier state,
// the pointer in screen coordinates (the client origin the layer knows plus the event's
// position), wheel notches from buttons 4 and 5 (6 and 7 sideways), focus, the close box,
// moves and the window manager's minimise and maximise, exposes (answered without a paint),
// drops and the clipboard's requests.
#include "platform/posix/x11/x11_events.h"

#include <X11/Xatom.h>

#include <initializer_list>

#include "platform/posix/backend.h"
#include "platform/posix/x11/frame_stamps.h"
#include "platform/posix/x11/x11_clipboard.h"
#include "platform/posix/x11/x11_display.h"
#include "platform/posix/x11/x11_drop.h"
#include "platform/posix/x11/x11_keys.h"
#include "platform/posix/x11/x11_layout.h"
#include "platform/posix/x11/x11_picture.h"
#include "platform/posix/x11/x11_windows.h"

namespace
{

// Buttons 6 and 7 are the horizontal wheel's notches (Xlib names buttons up to 5 only).
constexpr unsigned HorizontalWheelLeft = 6;
constexpr unsigned HorizontalWheelRight = 7;

// Keys held down, by key code: a press of a held key is an auto-repeat.
bool keyDown[256];

POINT clientOriginOf(HWND window)
{
    RECT outer{};
    GetWindowRect(window, &outer);
    const RECT client = clientAreaOf(outer);
    return POINT{client.left, client.top};
}

void movePointer(const X11Window& slot, int x, int y)
{
    const POINT origin = clientOriginOf(slot.handle);
    POINT now{};
    GetCursorPos(&now);
    if (now.x != origin.x + x || now.y != origin.y + y)
        feedPointerMove(origin.x + x, origin.y + y);
}

// Caps Lock's state comes from the event; the key itself is not fed, so nothing flips it twice.
// A key that takes the layout is looked up in the keyboard map, and the character its press
// types follows its key-down, as TranslateMessage posts it on Windows.
void onKey(const XKeyEvent& key)
{
    x11.lastInputTime = key.time;
    feedKeyToggled(VK_CAPITAL, (key.state & LockMask) != 0);
    const bool down = key.type == KeyPress;
    const unsigned code = key.keycode & 0xFF;
    const bool repeat = down && keyDown[code];
    keyDown[code] = down;
    const int positional = virtualKeyOfKeycode(code);
    const LayoutKey layout =
        takesLayout(positional) ? layoutKeyOf(key, positional) : LayoutKey{positional, 0, 0};
    if (layout.virtualKey != 0 && layout.virtualKey != VK_CAPITAL)
        feedKey(layout.virtualKey, down, repeat);
    for (const char32_t character : {layout.character, layout.second})
        if (character != 0)
            feedCharacter(static_cast<wchar_t>(character));
}

// Xlib reads the changed map at the next key that needs it.
void onMappingChange(XMappingEvent mapping)
{
    XRefreshKeyboardMapping(&mapping);
}

void onButton(const XButtonEvent& button)
{
    x11.lastInputTime = button.time;
    const X11Window* slot = x11WindowOf(button.window);
    if (slot == nullptr)
        return;
    movePointer(*slot, button.x, button.y);
    const bool down = button.type == ButtonPress;
    if (button.button == Button1)
        feedButton(MouseButton::Left, down);
    else if (button.button == Button3)
        feedButton(MouseButton::Right, down);
    else if (button.button == Button4 && down)
        feedWheel(120);
    else if (button.button == Button5 && down)
        feedWheel(-120);
    else if (button.button == HorizontalWheelLeft && down)
        feedHorizontalWheel(-120);
    else if (button.button == HorizontalWheelRight && down)
        feedHorizontalWheel(120);
}

void onFocus(const XFocusChangeEvent& focus)
{
    // Grabs (a global shortcut, a menu) and moves to a child leave the focus where it is.
    if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab || focus.detail == NotifyInferior ||
        focus.detail == NotifyPointer)
        return;
    const X11Window* slot = x11WindowOf(focus.window);
    if (slot == nullptr)
        return;
    // Keys released while another window had the keyboard sent no release here.
    if (focus.type == FocusOut)
        for (bool& down : keyDown)
            down = false;
    feedFocus(focus.type == FocusIn ? slot->handle : nullptr);
}

void onMap(X11Window& slot)
{
    slot.mapped = true;
    // On Windows a shown window takes the keyboard; without a window manager to hand it over,
    // the window takes it itself.
    if (!x11.managed)
        XSetInputFocus(x11.display, slot.window, RevertToParent, CurrentTime);
}

void onExpose(const XExposeEvent& expose)
{
    X11Window* slot = x11WindowOf(expose.window);
    if (slot == nullptr)
        return;
    slot->mapped = true;
    const Surface* store = windowBackingStore(slot->handle);
    if (!slot->presented || store == nullptr) {
        RedrawWindow(slot->handle, nullptr, nullptr, RDW_INVALIDATE);
        return;
    }
    showExposed(&slot->picture, slot->window, store, expose.x, expose.y, expose.width,
                expose.height);
    if (expose.count == 0) {
        stampFrame();
        prepareSharedPicture(*slot, store);
    }
}

// The window manager's _NET_WM_STATE: hidden is minimised, maximised both ways is maximised.
// Read again at each change, so a second reading of one state changes nothing.
void onWindowState(X11Window& slot)
{
    long states[32] = {};
    const unsigned long count =
        readProperty32(slot.window, x11.atoms.netWmState, XA_ATOM, states, 32);
    bool hidden = false;
    bool wide = false;
    bool tall = false;
    for (unsigned long i = 0; i < count; ++i) {
        const auto state = static_cast<Atom>(states[i]);
        hidden = hidden || state == x11.atoms.netWmStateHidden;
        wide = wide || state == x11.atoms.netWmStateMaximizedHorz;
        tall = tall || state == x11.atoms.netWmStateMaximizedVert;
    }
    const bool maximized = wide && tall;
    if (hidden && !slot.minimized)
        feedMinimize(slot.handle);
    else if (!hidden && maximized && (!slot.maximized || slot.minimized))
        feedMaximize(slot.handle);
    else if (!hidden && !maximized && (slot.maximized || slot.minimized))
        feedRestore(slot.handle);
    slot.minimized = hidden;
    slot.maximized = maximized;
}

// A move or resize by the user or the window manager, in root coordinates, kept until the
// events that came with it are read (applyConfigures).
void onConfigure(const XConfigureEvent& configure)
{
    X11Window* slot = x11WindowOf(configure.window);
    if (slot == nullptr || configure.serial < slot->moveSerial)
        return;
    int x = configure.x;
    int y = configure.y;
    if (!configure.send_event && slot->parent != x11.root) {
        Window child = 0;
        XTranslateCoordinates(x11.display, slot->window, x11.root, 0, 0, &x, &y, &child);
    }
    slot->configured = RECT{x, y, x + configure.width, y + configure.height};
    slot->configurePending = true;
}

// The layer's client area of the window.
RECT layerClient(const X11Window& slot)
{
    RECT outer{};
    GetWindowRect(slot.handle, &outer);
    return clientAreaOf(outer);
}

// Whether the server reported a size the layer's window does not have.
bool sizeChanged(const X11Window& slot)
{
    const RECT client = layerClient(slot);
    const RECT& now = slot.configured;
    return client.right - client.left != now.right - now.left ||
           client.bottom - client.top != now.bottom - now.top;
}

// A new size goes to the layer after the window manager's state: a maximise sets the state
// just after the size, and the layer must maximise first, or it keeps the maximised size as
// the window's normal one.
void applyConfigure(X11Window& slot)
{
    slot.configurePending = false;
    const RECT client = layerClient(slot);
    const RECT& now = slot.configured;
    if (sizeChanged(slot)) {
        onWindowState(slot);
        feedUserResize(slot.handle, outerOf(now));
    } else if (client.left != now.left || client.top != now.top) {
        const POINT corner = outerCornerOf(POINT{now.left, now.top});
        feedUserMove(slot.handle, corner.x, corner.y);
    }
}

void onClientMessage(const XClientMessageEvent& message)
{
    if (onDropMessage(message))
        return;
    const X11Window* slot = x11WindowOf(message.window);
    if (slot != nullptr && message.message_type == x11.atoms.wmProtocols &&
        static_cast<Atom>(message.data.l[0]) == x11.atoms.wmDeleteWindow)
        feedClose(slot->handle);
}

} // namespace

void translateX11Event(const XEvent& event)
{
    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        onKey(event.xkey);
        break;
    case MappingNotify:
        onMappingChange(event.xmapping);
        break;
    case MotionNotify:
        if (const X11Window* slot = x11WindowOf(event.xmotion.window))
            movePointer(*slot, event.xmotion.x, event.xmotion.y);
        break;
    case ButtonPress:
    case ButtonRelease:
        onButton(event.xbutton);
        break;
    case FocusIn:
    case FocusOut:
        onFocus(event.xfocus);
        break;
    case MapNotify:
        if (X11Window* slot = x11WindowOf(event.xmap.window))
            onMap(*slot);
        break;
    case UnmapNotify:
        if (X11Window* slot = x11WindowOf(event.xunmap.window))
            slot->mapped = false;
        break;
    case ReparentNotify:
        if (X11Window* slot = x11WindowOf(event.xreparent.window))
            slot->parent = event.xreparent.parent;
        break;
    case Expose:
        onExpose(event.xexpose);
        break;
    case ConfigureNotify:
        onConfigure(event.xconfigure);
        break;
    case PropertyNotify:
        if (event.xproperty.window == x11.root && event.xproperty.atom == x11.atoms.netWorkarea)
            forgetWorkArea();
        else if (X11Window* slot = x11WindowOf(event.xproperty.window);
                 slot != nullptr && event.xproperty.atom == x11.atoms.netWmState)
            onWindowState(*slot);
        break;
    case ClientMessage:
        onClientMessage(event.xclient);
        break;
    case SelectionNotify:
        onDropSelection(event.xselection);
        break;
    case SelectionRequest:
        onSelectionRequest(event.xselectionrequest);
        break;
    case SelectionClear:
        onSelectionClear(event.xselectionclear);
        break;
    default:
        break;
    }
}

void applyConfigures()
{
    bool pending = false;
    bool resized = false;
    for (int index = 0; index < windowCount(); ++index) {
        if (const X11Window* slot = x11WindowOfHandle(windowAt(index));
            slot != nullptr && slot->configurePending) {
            pending = true;
            resized = resized || sizeChanged(*slot);
        }
    }
    if (!pending)
        return;
    // What the window manager sent with a new size is in the queue after one round trip; a
    // move, or the echo of the layer's own request, needs none.
    if (resized)
        XSync(x11.display, False);
    while (XPending(x11.display) > 0) {
        XEvent event;
        XNextEvent(x11.display, &event);
        translateX11Event(event);
    }
    for (int index = 0; index < windowCount(); ++index)
        if (X11Window* slot = x11WindowOfHandle(windowAt(index)); slot && slot->configurePending)
            applyConfigure(*slot);
}
