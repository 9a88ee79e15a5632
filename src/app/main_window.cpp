// The main window: its creation at the normal size, the position it reports, focus loss,
// and the quit request.
// The "normal" window has a client area of 900 x 619; the only other size is maximized.
#include "app/main_window.h"

#include "app/window_size.h"
#include "config/config_saving.h"
#include "search/whole_export.h"
#include "state/viewer_state.h"

namespace
{

constexpr int CreationSize = 250;         // outer size the window is created with
constexpr int CreationClientHeight = 225; // client height of that size with the usual frame
constexpr DWORD MainWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

} // namespace

// The frame is measured while the window is still hidden at its created size: measured
// after showing, a maximised or minimised start command would give a client height that has
// nothing to do with the frame, and a window of no height or an oversized one.
void createMainWindow()
{
    ViewerState& s = viewer();
    LayoutState& layout = s.layout;
    s.mainWindow =
        CreateWindowExW(WS_EX_ACCEPTFILES, WindowClassName, s.document.windowTitle, MainWindowStyle,
                        layout.initialLeft, layout.initialTop, CreationSize, CreationSize, nullptr,
                        nullptr, s.instance, nullptr);
    RECT client{};
    GetClientRect(s.mainWindow, &client);
    const int height = client.bottom - client.top;
    layout.captionHeight += CreationClientHeight - height;
    layout.windowHeight = NormalClientHeight + CreationSize - height;
    SetWindowPos(s.mainWindow, nullptr, 0, 0, NormalOuterWidth, layout.windowHeight,
                 SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(s.mainWindow, layout.showCommand);
    if (layout.maximized == 1)
        ShowWindow(s.mainWindow, SW_SHOWMAXIMIZED);
}

void onMove()
{
    LayoutState& layout = viewer().layout;
    RECT outer{};
    if (!GetWindowRect(viewer().mainWindow, &outer))
        return;
    if (outer.left > 0)
        layout.windowLeft = outer.left;
    if (outer.top > 0)
        layout.windowTop = outer.top;
}

void onKillFocus()
{
    viewer().input.ctrlDown = false;
    viewer().input.shiftDown = false;
    viewer().find.keyDown = false;
}

void onQuitRequest()
{
    stopWholeExport();
    saveConfig();
    PostQuitMessage(viewer().configSaveFailed ? 1 : 0);
}
