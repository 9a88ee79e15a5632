// The server's events turned into the window layer's input feeds.
#pragma once

#include <X11/Xlib.h>

void translateX11Event(const XEvent& event);
