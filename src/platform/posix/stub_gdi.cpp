// Temporary no-op drawing calls until the GDI layer replaces this file.
#include "platform/posix/surface.h"

// Null stands for the DC, bitmap, brush, pen and font handles here, so callers never get an object
// to select or release.
HDC CreateCompatibleDC(HDC) { return nullptr; }
HBITMAP CreateCompatibleBitmap(HDC, int, int) { return nullptr; }
HGDIOBJ SelectObject(HDC, HGDIOBJ) { return nullptr; }
// Success is reported for any handle, null included, so clean-up code runs through as usual.
BOOL DeleteObject(HGDIOBJ) { return TRUE; }
BOOL DeleteDC(HDC) { return TRUE; }
HBRUSH CreateSolidBrush(COLORREF) { return nullptr; }
HPEN CreatePen(int, int, COLORREF) { return nullptr; }
BOOL Rectangle(HDC, int, int, int, int) { return TRUE; }
BOOL MoveToEx(HDC, int, int, LPPOINT) { return TRUE; }
BOOL LineTo(HDC, int, int) { return TRUE; }
int SetBkMode(HDC, int) { return 0; }
COLORREF SetTextColor(HDC, COLORREF) { return 0; }
COLORREF SetBkColor(HDC, COLORREF) { return 0; }
// A text height of 0 is returned and the rectangle stays as the caller set it, even when only a
// measurement was asked for.
int DrawTextW(HDC, LPCWSTR, int, LPRECT, UINT) { return 0; }
BOOL BitBlt(HDC, int, int, int, int, HDC, int, int, DWORD) { return TRUE; }
HFONT CreateFontW(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  LPCWSTR)
{
    return nullptr;
}
HDC openWindowDc(Surface*) { return nullptr; }
void closeWindowDc(HDC) {}
const Surface* bitmapSurface(HBITMAP) { return nullptr; }
