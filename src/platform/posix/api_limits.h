// The fixed limits of the POSIX layer that the backends see. Everything lives in tables sized at
// start, so no call allocates after start; a call that would pass a limit fails as its
// declaration says. The limits only the layer sees are in layer_api.h.
#pragma once

// Windows at once; CreateWindowExW gives null beyond.
constexpr int WindowCapacity = 4;
// Characters of a window title kept (with its NUL); a longer title is cut.
constexpr int TitleCapacity = 512;
// Paths per drop and characters per path (with its NUL).
constexpr int DropPaths = 16;
constexpr int DropPathCapacity = 2048;
// Text fetched from another program's clipboard is cut to ClipboardReceiveUnits wide units
// and a terminator.
constexpr unsigned long ClipboardReceiveUnits = 65536ul;
