// Our declarations of what the core's background work uses: taking a message without
// waiting, so the loop can do work between messages, a fine clock to bound that work, and
// the key that starts a find. Included from api.h; behaviour as documented for Win32.
#pragma once

#include "platform/posix/api_types.h"

constexpr UINT PM_REMOVE = 0x0001;

constexpr int VK_F3 = 0x72;

// Only the 64-bit count: the viewer never reads the two halves.
union LARGE_INTEGER {
    long long QuadPart;
};

// As GetMessageW without waiting: FALSE at once when nothing is ready. The message is always
// removed (PM_REMOVE); keeping it in the queue is not offered.
BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);

// A monotonic count in nanoseconds (the steady clock), so the frequency is 1000000000.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
