// Drawing (gdi32 and the DC calls of user32) as the POSIX layer provides them: DCs draw into
// 32-bit pixel buffers, a window DC into the window's backing store, which the backend presents
// after EndPaint and ReleaseDC. Objects live in fixed pools (api_limits.h); creation beyond a
// pool gives null.
#pragma once

#include "platform/posix/api_limits.h"
#include "platform/posix/api_types.h"

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int PS_SOLID = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr int FW_DONTCARE = 0;
constexpr DWORD ANSI_CHARSET = 0;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD FIXED_PITCH = 1;
constexpr DWORD FF_MODERN = 0x30;

// BeginPaint sends WM_ERASEBKGND when the update area asks for erasing, then validates.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// An object deleted while selected is freed when its DC lets it go.
BOOL DeleteObject(HGDIOBJ object);
BOOL DeleteDC(HDC dc);
HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color); // PS_SOLID only
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC dc, int x, int y); // the end point is not drawn
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
// One line of cells, left-aligned or DT_CENTER; DT_SINGLELINE and DT_NOPREFIX are how it always
// draws: '&' is a character like any other. Returns the text height.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop); // SRCCOPY only
// Finds the face through fontconfig ("Courier" is Liberation Mono), always a monospace one
// (pitch and family are taken as FIXED_PITCH | FF_MODERN); cells of 10 x 18 for height 18.
// Every glyph a row can hold is rasterised here, so drawing never rasterises.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
