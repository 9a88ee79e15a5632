// The main window: its creation at the normal size, the position it reports, focus loss,
// and the quit request.
// The first "normal" window has a client area of 900 x 619; the user may resize it.
#include "app/main_window.h"

#include "app/window_size.h"
#include "config/config_saving.h"
#include "search/whole_export.h"
#include "state/viewer_state.h"

namespace
{

constexpr int CreationSize = 250; // outer size the window is created with
constexpr DWORD MainWindowStyle =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// A stored size within what a user could drag the window to on this screen.
int32_t fittedSize(int32_t size, int32_t smallest, int32_t screen)
{
    const int32_t largest = screen > smallest ? screen : smallest;
    return size < smallest ? smallest : size > largest ? largest : size;
}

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
    RECT outer{};
    GetClientRect(s.mainWindow, &client);
    GetWindowRect(s.mainWindow, &outer);
    // The frame's share of the outer size; the system may have widened the window to its
    // smallest size, so the outer rectangle is measured too.
    const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
    const int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
    // Each side's border (3 pixels without a sizing border, 4 or more with one), which the
    // pointer's column is counted from; and the caption with the top border: the frame's
    // height less the bottom border, which is as wide as each side's.
    layout.borderWidth = frameWidth / 2;
    layout.captionHeight = frameHeight - layout.borderWidth;
    layout.clientWidth = fittedSize(layout.clientWidth, MinimumClientWidth, layout.screenWidth);
    layout.clientHeight = fittedSize(layout.clientHeight, MinimumClientHeight, layout.screenHeight);
    layout.windowWidth = layout.clientWidth + frameWidth;
    layout.windowHeight = layout.clientHeight + frameHeight;
    SetWindowPos(s.mainWindow, nullptr, 0, 0, layout.windowWidth, layout.windowHeight,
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
    viewer().input.insertPasted = false;
    viewer().input.pendingHighSurrogate = 0;
    viewer().find.keyDown = false;
}

void closeMainWindow()
{
    DestroyWindow(viewer().mainWindow);
}

void onSessionEnd(WPARAM ending)
{
    if (ending != FALSE)
        saveConfig();
}

void onQuitRequest()
{
    stopWholeExport();
    saveConfig();
    PostQuitMessage(viewer().configSaveFailed ? 1 : 0);
}
