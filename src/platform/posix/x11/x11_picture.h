// Putting a window's backing store on its X window. The first frames are converted a strip of
// rows at a time into one small buffer and sent through the connection: a fresh window-sized
// image would cost the first screen more in page faults, in the program and in the server,
// than sending the pixels does. Right after the first frame the window gets an image in memory
// shared with the server (MIT-SHM), filled at once so its pages are in place; from then on a
// present converts into it and the server copies from it, and an expose is answered from it.
// A server that cannot share memory (a remote display) keeps the strips.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "platform/posix/surface.h"

struct X11Picture {
    XImage* image;
    XShmSegmentInfo segment;
    size_t capacity;
    // Made, or found impossible: never tried again.
    bool tried;
    // The image holds the last presented frame.
    bool filled;
};

// Shows the part x, y, width, height of the store (cut at its size) on the window and waits
// until the server has drawn it.
void showStore(X11Picture* picture, Window window, const Surface* store, int x, int y, int width,
               int height);

// Answers an expose: from the shared image when it holds the frame, else from the store.
void showExposed(X11Picture* picture, Window window, const Surface* store, int x, int y, int width,
                 int height);

// After a frame was shown: makes the shared image, room for a client area as large as
// capacityWidth x capacityHeight, fills it with the store and puts it once, so that neither
// side's first touch of its pages falls on a key (once per window).
void preparePicture(X11Picture* picture, Window window, const Surface* store, int capacityWidth,
                    int capacityHeight);

void releasePicture(X11Picture* picture);
