// Painting the main window: the one-shot clear after a resize, the reload of a stale page,
// every row through the row drawing, then the status bar under the rows.
#pragma once

// Answers WM_PAINT: validates the client area, loads the page unless it is Current, draws
// every row and the status bar. Clears eraseBackground; every drawing object made is
// released before it returns, and windowDc and rowDc are null again.
void paintWindow();
