// The clipboard on X: the CLIPBOARD selection. A window of ours that owns it answers other
// programs' requests (TARGETS, UTF8_STRING, text/plain;charset=utf-8 and STRING, the text with
// LF line ends) while the viewer runs; a paste asks the owner for UTF8_STRING and waits for
// the answer, at most a second, leaving every other event queued.
#pragma once

#include <X11/Xlib.h>

#include "platform/posix/api.h"

// The backend's entries (backend.h): take the selection for a window; fetch another owner's
// text into text (capacity units with the terminator).
void claimX11Clipboard(HWND window);
bool fetchX11Clipboard(HWND window, wchar_t* text, size_t capacity);

// Another program asks for the selection's text, or takes the selection.
void onSelectionRequest(const XSelectionRequestEvent& request);
void onSelectionClear(const XSelectionClearEvent& clear);
