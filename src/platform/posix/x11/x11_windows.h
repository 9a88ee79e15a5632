// The X windows of the X11 backend, one per layer window: each covers its layer window's
// client area (a desktop's window manager adds the real frame) and holds its picture.
#pragma once

#include <X11/Xlib.h>

#include "platform/posix/api.h"
#include "platform/posix/x11/x11_image.h"

struct X11Window {
    HWND handle;
    Window window;
    // The window's parent: the root, or a window manager's frame.
    Window parent;
    bool mapped;
    // The serial of the last move or resize the backend asked for: configure events older
    // than it describe a place the layer has already left.
    unsigned long moveSerial;
    // The last state the window manager reported.
    bool maximized;
    bool minimized;
    X11Image image;
};

// The window slot of an X window or of a layer window (null when none).
X11Window* x11WindowOf(Window window);
X11Window* x11WindowOfHandle(HWND handle);
