// The size messages: maximizing grows the page grid and restoring puts back the normal
// one, each moving the page so the line in the middle row stays in the middle row.
// "Half-height" is rowCount / 2, the row a shown cursor row returns to after a resize.
#include "app/window_size.h"
#include "paging/line_steps.h"
#include "paging/page_loader.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

namespace
{

constexpr int MaximizedRowPixels = 19;
constexpr int ColumnsPerWidth = 89;
constexpr int WidthPerColumns = 894;

// A shown cursor row goes back to the middle row; no cursor row stays none.
void placeCursorAfterResize(int32_t saved)
{
    LayoutState& layout = viewer().layout;
    layout.cursorRow = saved;
    viewer().page.loadMode = LoadMode::Reload;
    if (saved != -1)
        layout.cursorRow = layout.rowCount / 2;
}

void finishResize(int32_t maximized)
{
    viewer().input.eraseBackground = true;
    requestRedraw();
    viewer().layout.maximized = maximized;
}

void onMaximized(int width, int height)
{
    ViewerState& s = viewer();
    LayoutState& layout = s.layout;
    const int32_t oldHalf = layout.rowCount / 2;
    const int32_t saved = layout.cursorRow;
    layout.rowCount = maximizedRowCount(height);
    layout.columnCount = maximizedColumnCount(width);
    layout.cursorRow = layout.rowCount / 2;
    if (saved != 0) {
        s.input.batchScroll = true;
        for (int32_t step = 0; step < layout.cursorRow - oldHalf; ++step)
            lineUp();
        s.input.batchScroll = false;
    }
    placeCursorAfterResize(saved);
    clearShownRows();
    finishResize(1);
}

// The system's own size message for the normal window, not one of ours or a passing one.
bool restoreApplies()
{
    const ViewerState& s = viewer();
    if (s.input.busy || s.input.resizing)
        return false;
    return (static_cast<DWORD>(GetWindowLongA(s.mainWindow, GWL_STYLE)) & WS_MAXIMIZE) == 0;
}

void onRestored(int width, int height)
{
    ViewerState& s = viewer();
    LayoutState& layout = s.layout;
    PageState& page = s.page;
    if (!restoreApplies())
        return;
    if (width != NormalClientWidth || height != NormalClientHeight) {
        s.input.resizing = true;
        SetWindowPos(s.mainWindow, nullptr, 0, 0, NormalOuterWidth, layout.windowHeight,
                     SWP_NOMOVE | SWP_NOZORDER);
        s.input.resizing = false;
    }
    const int32_t saved = layout.cursorRow;
    layout.rowCount = NormalRowCount;
    layout.columnCount = NormalColumnCount;
    layout.cursorRow = NormalRowCount / 2;
    s.input.batchScroll = true;
    // The middle row moves up by saved - 16 rows: the page moves down as many lines.
    for (int32_t step = 0; step < saved - layout.cursorRow; ++step) {
        if (page.pageEnd < s.document.fileSize) {
            page.pageStart = page.secondRowStart;
            page.loadMode = LoadMode::Reload;
        }
        loadPage();
    }
    s.input.batchScroll = false;
    placeCursorAfterResize(saved);
    finishResize(0);
}

} // namespace

int32_t maximizedRowCount(int height)
{
    const int rows = height / MaximizedRowPixels;
    return rows < MaxRows ? rows : MaxRows;
}

int32_t maximizedColumnCount(int width)
{
    const int columns = width * ColumnsPerWidth / WidthPerColumns;
    return columns < MaxColumns ? columns : MaxColumns;
}

void onSize(WPARAM kind, int width, int height)
{
    if (kind == SIZE_MAXIMIZED)
        onMaximized(width, height);
    else if (kind == SIZE_RESTORED)
        onRestored(width, height);
}
