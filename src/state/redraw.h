// The one redraw request every change of the shown page uses.
#pragma once

// Marks the main window's whole client area invalid without erasing it; the message loop
// paints it later. Counts the request in redrawRequests, also before the window exists, when
// nothing else happens. Reads mainWindow.
void requestRedraw();
