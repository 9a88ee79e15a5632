// The server's events turned into the window layer's input feeds.
#pragma once

#include <X11/Xlib.h>

void translateX11Event(const XEvent& event);

// After the events that have arrived: the places and sizes the server reported for the
// windows, taken once the window manager's state that came with them is known.
void applyConfigures();
