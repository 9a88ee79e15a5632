// A window's picture on the X side: the layer's pixels converted to the visual's layout, held
// in memory shared with the server (MIT-SHM) when the server is local, else in a plain client
// image, and put on the window after each present and again on each expose.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "platform/posix/surface.h"

struct X11Image {
    XImage* image;
    XShmSegmentInfo segment;
    bool shared;
    // The part of the image the last conversion filled.
    int width;
    int height;
};

// Makes the image hold at least width x height pixels (keeping it when it does); false when
// no memory can be had, leaving no image.
bool reserveImage(X11Image* image, int width, int height);
void releaseImage(X11Image* image);

// Converts the store's pixels into the image (cut at its size).
void convertStore(X11Image* image, const Surface* store);

// Puts a part of the filled picture on the window and waits until the server has taken it.
void putImage(const X11Image& image, Window window, int x, int y, int width, int height);
