// Win32's basic types, handles, records and macros, for the POSIX layer. Handles are distinct
// opaque types, as with STRICT; LONG is 32-bit as on Windows; wide text is UTF-32 here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cwchar>

// ---- basic types ----
using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using SHORT = int16_t;
using DWORD = uint32_t;
using LONG = int32_t; // 32-bit as on Windows, not the POSIX long
using UINT = unsigned int;
using UINT_PTR = uintptr_t;
using ULONG_PTR = uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using ATOM = WORD;
using COLORREF = DWORD;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPSTR = char*;
using LPCCH = const char*;
using LPCWCH = const wchar_t*;
using LPBOOL = BOOL*;
using errno_t = int;

#define TRUE 1
#define FALSE 0
#define CALLBACK

// ---- handles: distinct opaque types, as with STRICT ----
struct HWND__;
// HINSTANCE and HMODULE both point to this type, so either passes for the other without a cast.
struct HINSTANCE__;
struct HDC__;
// Shared by HICON and HCURSOR, so the compiler does not tell an icon from a cursor.
struct HICON__;
struct HBRUSH__;
struct HPEN__;
struct HFONT__;
struct HBITMAP__;
struct HDROP__;
using HWND = HWND__*;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE__*;
using HDC = HDC__*;
using HICON = HICON__*;
using HCURSOR = HICON__*;
using HBRUSH = HBRUSH__*;
using HPEN = HPEN__*;
using HFONT = HFONT__*;
using HBITMAP = HBITMAP__*;
using HDROP = HDROP__*;
using HGDIOBJ = void*;
using HRGN = void*;
using HMENU = void*;

// ---- records ----
struct RECT {
    LONG left;
    LONG top;
    // Right and bottom lie one past the last pixel, so the width is right - left and an empty
    // rectangle has equal edges.
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
using LPMSG = MSG*;

struct PAINTSTRUCT {
    HDC hdc;
    RECT rcPaint;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
// SetTimer's callback; the layer runs no callbacks (see SetTimer).
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Windows' record also has the extra byte counts and a menu name; without them, initialise by
// field name, not by Windows' positions.
struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};

// ---- macros ----
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
// The result is unsigned: a coordinate of -5 packed into the low half reads back as 65531 until it
// is cast to SHORT.
#define LOWORD(l) (static_cast<WORD>(static_cast<uintptr_t>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<uintptr_t>(l) >> 16) & 0xffff))
// The cast to short restores the sign: -120 is held as 0xFF88, which HIWORD alone gives as 65416.
#define GET_WHEEL_DELTA_WPARAM(w) (static_cast<short>(HIWORD(w)))
// Red is the lowest byte: RGB(0x12, 0x34, 0x56) is 0x00563412. Each channel is cut to a byte
// first, so 256 becomes 0 instead of spilling into the next.
#define RGB(r, g, b)                                                                               \
    (static_cast<COLORREF>((static_cast<BYTE>(r)) |                                                \
                           (static_cast<WORD>(static_cast<BYTE>(g)) << 8) |                        \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
// Both halves are cut to 16 bits, so a negative l cannot overwrite h: (-5, 10) gives 0x000AFFFB.
// Going through DWORD leaves the upper half of a 64-bit LPARAM zero.
#define MAKELPARAM(l, h)                                                                           \
    (static_cast<LPARAM>(static_cast<DWORD>((static_cast<WORD>(l)) |                               \
                                            (static_cast<DWORD>(static_cast<WORD>(h)) << 16))))
// The same packing, unsigned: MAKEWPARAM(0, -120) is 0xFF880000, from which GET_WHEEL_DELTA_WPARAM
// gets -120 back.
#define MAKEWPARAM(l, h)                                                                           \
    (static_cast<WPARAM>(static_cast<DWORD>((static_cast<WORD>(l)) |                               \
                                            (static_cast<DWORD>(static_cast<WORD>(h)) << 16))))
