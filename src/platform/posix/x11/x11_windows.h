// The X windows of the X11 backend, one per layer window: each covers its layer window's
// client area (a desktop's window manager adds the real frame).
#pragma once

#include <X11/Xlib.h>

#include "platform/posix/api.h"
#include "platform/posix/x11/x11_picture.h"

struct X11Window {
    HWND handle;
    Window window;
    // The window's parent: the root, or a window manager's frame.
    Window parent;
    bool mapped;
    // The serial of the last move or resize the backend asked for: configure events older
    // than it describe a place the layer has already left.
    unsigned long moveSerial;
    // The client rectangle the server last reported (root coordinates), so a request for the
    // place the window already has is not sent again to race a window manager's next one.
    RECT configured;
    // A configure event reported a place or size the layer has not taken yet.
    bool configurePending;
    // The backing store holds a painted frame, so an expose can be answered from it.
    bool presented;
    // The last state the window manager reported.
    bool maximized;
    bool minimized;
    X11Picture picture;
};

// The window slot of an X window or of a layer window (null when none).
X11Window* x11WindowOf(Window window);
X11Window* x11WindowOfHandle(HWND handle);

// After a window's first frame: its shared picture, as large as the screen.
void prepareSharedPicture(X11Window& slot, const Surface* store);

// The window manager announced a new work area: the next screen query reads it.
void forgetWorkArea();
