// The fixed limits of the POSIX layer. Everything lives in tables sized here at start, so no call
// allocates after start; a call that would pass a limit fails as its declaration says.
#pragma once

// Windows at once; CreateWindowExW gives null beyond.
constexpr int kWindowCapacity = 4;
// Registered window classes and the length of a class name (with its NUL).
constexpr int kClassCapacity = 4;
constexpr int kClassNameCapacity = 64;
// Characters of a window title kept (with its NUL); a longer title is cut.
constexpr int kTitleCapacity = 512;
// Posted and input messages waiting; input beyond it is dropped (keys still change key state).
constexpr int kQueueCapacity = 256;
// Running timers; SetTimer gives 0 beyond. Shorter periods run at the minimum.
constexpr int kTimerCapacity = 16;
constexpr unsigned kTimerMinimumPeriod = 10;
// Drops not yet finished with DragFinish, paths per drop and characters per path (with its NUL).
constexpr int kDropCapacity = 4;
constexpr int kDropPaths = 16;
constexpr int kDropPathCapacity = 2048;
// GDI objects alive at once, per kind; creation gives null beyond.
constexpr int GdiDcCapacity = 32;
constexpr int GdiPenCapacity = 64;
constexpr int GdiBrushCapacity = 64;
constexpr int GdiBitmapCapacity = 32;
constexpr int GdiFontCapacity = 8;
// The block GlobalAlloc lends: room for a page of 256 rows of 8192 bytes as wide text, CR LF
// after each, and the terminator. Text fetched from another program's clipboard is cut to
// kClipboardReceiveUnits wide units and a terminator.
constexpr unsigned long kGlobalBlockBytes = (256ul * 8194ul + 1ul) * sizeof(wchar_t);
constexpr unsigned long kClipboardReceiveUnits = 65536ul;
