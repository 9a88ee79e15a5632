// The window procedure: routes every message, key and timer to one operation.
#pragma once

#include "platform/win32.h"

// Runs the one handler of each message the viewer handles and returns 0; every other
// message goes to DefWindowProcW. While busy a paint waits (its area stays invalid) and
// pointer moves are ignored.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
