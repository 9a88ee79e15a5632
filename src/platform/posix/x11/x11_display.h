// The X11 backend's one connection and what all its parts share: the display, the screen's
// visual and how its pixels are laid out, the atoms interned at start (in one round trip),
// whether a window manager runs and where the primary monitor lies.
#pragma once

#include <X11/Xlib.h>

struct X11Atoms {
    Atom wmProtocols;
    Atom wmDeleteWindow;
    Atom netWmName;
    Atom netWmIcon;
    Atom netWmPid;
    Atom netWmState;
    Atom netWmStateHidden;
    Atom netWmStateMaximizedVert;
    Atom netWmStateMaximizedHorz;
    Atom netWorkarea;
    Atom netSupportingWmCheck;
    Atom utf8String;
    Atom xdndAware;
    Atom xdndEnter;
    Atom xdndPosition;
    Atom xdndStatus;
    Atom xdndLeave;
    Atom xdndDrop;
    Atom xdndFinished;
    Atom xdndSelection;
    Atom xdndTypeList;
    Atom xdndActionCopy;
    Atom uriList;
    Atom dropTarget;
    Atom clipboard;
    Atom targets;
    Atom incr;
    Atom textPlainUtf8;
    Atom clipboardTarget;
};

struct X11Connection {
    Display* display;
    int screen;
    Window root;
    Visual* visual;
    int depth;
    // Where red, green and blue sit in a 32-bit pixel of the visual.
    int redShift;
    int greenShift;
    int blueShift;
    X11Atoms atoms;
    // A window manager places, decorates and focuses the windows; without one the backend
    // gives a shown window the keyboard focus itself.
    bool managed;
    // The primary monitor in root coordinates (RandR's primary, else its first monitor, else
    // the whole screen): the screen a window is centred on and maximised to, as on Windows.
    int monitorLeft;
    int monitorTop;
    int monitorWidth;
    int monitorHeight;
    // The server time of the last key or button event: the time a selection is taken at.
    Time lastInputTime;
};

extern X11Connection x11;

// Opens the display named by DISPLAY and fills x11. False, with the reason in one line on
// stderr, when there is no display or its visual is not 24-bit colour in 32-bit pixels.
bool openX11Display();

void closeX11Display();

// Reads a property of format 32 and this type into items (at most capacity of them); the count
// read, 0 when the window has no such property.
unsigned long readProperty32(Window window, Atom property, Atom type, long* items,
                             unsigned long capacity);

// Requests the server refused so far (counted, never fatal); compare around an XSync.
unsigned long x11ErrorCount();
