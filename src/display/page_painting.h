// Painting the main window: the one-shot clear after a resize, the reload of a stale page,
// every row through the row drawing, then the status bar under the rows.
#pragma once

#include "platform/win32.h"

// Answers WM_PAINT: validates the client area, loads the page unless it is Current, draws
// every row and the status bar. Clears eraseBackground; every drawing object made is
// released before it returns, and windowDc and rowDc are null again.
void paintWindow();

// Composes the status bar (the line numbers worked out first) in the row strip and copies it
// to windowDc, at the client area's bottom; both DCs are set by the caller.
void drawStatusBar(const RECT& client);
