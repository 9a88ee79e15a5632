// The X11 backend: a real desktop window per window of the layer, showing its backing store,
// and the server's events turned into the layer's input, on Xlib directly.
#pragma once

// Opens the display and registers the backend. False, with the reason in one line on
// stderr, when no display can be opened.
bool startX11Backend();

void stopX11Backend();
