// The one redraw request every change of the shown page uses.
#pragma once

// Marks the main window's whole client area invalid without erasing it; the message loop
// paints it later. Does nothing before the window exists. Reads mainWindow only.
void requestRedraw();
