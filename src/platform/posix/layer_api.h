// The Win32 names that only the POSIX layer's own files and tests use: its private limits, the
// window messages, states and styles it makes and handles itself, and the flags it checks. They
// stay out of api.h, so the seam holds exactly what the core and the backends use
// (tools/check_api_use.sh keeps it so).
#pragma once

#include "platform/posix/api.h"

// ---- limits (each also stated at the call it bounds) ----
// Registered window classes and the length of a class name (with its NUL).
constexpr int ClassCapacity = 4;
constexpr int ClassNameCapacity = 64;
// Posted and input messages waiting; input beyond it is dropped (keys still change key state).
constexpr int QueueCapacity = 256;
// Running timers; SetTimer gives 0 beyond. Shorter periods run at the minimum.
constexpr int TimerCapacity = 16;
constexpr unsigned TimerMinimumPeriod = 10;
// Drops not yet finished with DragFinish.
constexpr int DropCapacity = 4;
// GDI objects alive at once, per kind; creation gives null beyond.
constexpr int GdiDcCapacity = 32;
constexpr int GdiPenCapacity = 64;
constexpr int GdiBrushCapacity = 64;
constexpr int GdiBitmapCapacity = 32;
constexpr int GdiFontCapacity = 8;
// The block GlobalAlloc lends: room for a page of 256 rows of 8192 bytes as wide text, CR LF
// after each, and the terminator.
constexpr unsigned long GlobalBlockBytes = (256ul * 8194ul + 1ul) * sizeof(wchar_t);
// Folders whose changes are watched at once; ReadDirectoryChangesW fails beyond.
constexpr int FolderWatchCapacity = 2;

// ---- messages the layer sends or makes from input ----
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_LBUTTONDOWN = 0x0201;

// ---- window states, styles and placement the layer handles ----
constexpr int SW_HIDE = 0;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr UINT SWP_NOSIZE = 0x0001;

// ---- what an alertable wait answers besides WAIT_FAILED ----
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_IO_COMPLETION = 0x000000C0;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
