// Pixel buffers shared by the window layer and GDI: a window's backing store and bitmaps.
// Each pixel holds a COLORREF value (0x00BBGGRR), rows top to bottom, no padding.
#pragma once

#include <cstdint>

#include "platform/posix/api.h"

struct Surface {
    uint32_t* pixels;
    int32_t width;
    int32_t height;
};

// GDI side: a DC that draws into a window's backing store, and its release.
HDC openWindowDc(Surface* store);
void closeWindowDc(HDC dc);

// GDI side: the pixels of a bitmap, for tests (null for an unknown handle).
const Surface* bitmapSurface(HBITMAP bitmap);

// Window side: the backing store of a window (null for an unknown window).
Surface* windowBackingStore(HWND window);
