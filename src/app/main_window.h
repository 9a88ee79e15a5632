// The main window: creation, the position it reports, focus loss and the quit request.
// The first "normal" window has a client area of 900 x 619; the user may resize it.
#pragma once

#include "platform/win32.h"

// The window class the entry registers and the main window is created from.
constexpr const wchar_t* WindowClassName = L"WindowsApp";

// Creates the resizable window titled windowTitle at initialLeft, initialTop, measures its
// frame (borderWidth takes each side's border, captionHeight the caption's difference from the
// usual one, windowWidth and
// windowHeight the outer size of the normal client area: clientWidth x clientHeight, 900 x 619
// unless the configuration kept another, fitted between the smallest size and the screen),
// gives it that size and shows it with showCommand, then maximized when the configuration
// said so.
void createMainWindow();
// WM_MOVE: keeps the last positive outer position, so a window pushed past the screen's top
// or left edge saves where it was last fully placed.
void onMove();
// WM_KILLFOCUS: Shift and Ctrl count as released, as their key-ups go elsewhere, and so does a
// pasting Insert; a half-typed surrogate pair is dropped.
void onKillFocus();
// Esc: destroys the main window, which leaves the screen at once; the save follows in
// onQuitRequest, so the user never waits for the file system's flushes.
void closeMainWindow();
// The window's destruction (after it left the screen): saves the configuration, then ends
// the loop with code 0, or 1 when the configuration file could not be replaced.
void onQuitRequest();
// WM_ENDSESSION: the session ends (a logoff, a display that is gone, a request to stop) and
// the process may end on return: saves the configuration as Esc would, when ending is TRUE.
void onSessionEnd(WPARAM ending);
