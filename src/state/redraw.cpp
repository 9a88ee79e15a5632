// The redraw request: the paint itself comes from the message loop.
#include "state/redraw.h"

#include "state/viewer_state.h"

void requestRedraw()
{
    ++viewer().redrawRequests;
    HWND window = viewer().mainWindow;
    if (window != nullptr)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
}
