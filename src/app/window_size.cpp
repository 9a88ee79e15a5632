// The size messages. Maximizing and restoring move the page so the line in the middle row
// stays in the middle row ("half-height" is rowCount / 2, where a shown cursor row returns);
// a resize of the normal window keeps the first row and reads only the rows the page gains.
#include "app/window_size.h"

#include "paging/column_moves.h"
#include "paging/line_steps.h"
#include "paging/page_loader.h"
#include "paging/row_columns.h"
#include "search/filter_view.h"
#include "state/page_grid.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

namespace
{

constexpr int RowPixels = 19;       // a row per 19 pixels of height, as a maximized grid
constexpr int ColumnsPerWidth = 89; // 89 columns per 894 pixels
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

void takeGrid(int width, int height)
{
    const ClientGrid grid = clientGrid(width, height);
    viewer().layout.rowCount = grid.rowCount;
    viewer().layout.columnCount = grid.columnCount;
}

void onMaximized(int width, int height)
{
    ViewerState& s = viewer();
    LayoutState& layout = s.layout;
    const int32_t oldHalf = layout.rowCount / 2;
    const int32_t saved = layout.cursorRow;
    takeGrid(width, height);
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

void onRestoredFromMaximized(int width, int height)
{
    ViewerState& s = viewer();
    LayoutState& layout = s.layout;
    PageState& page = s.page;
    const int32_t saved = layout.cursorRow;
    takeGrid(width, height);
    layout.cursorRow = layout.rowCount / 2;
    s.input.batchScroll = true;
    // The middle row moves up by saved - half rows: the page moves down as many lines.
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

// The widest of the rows still on the page, at least columnCount, as a load would give.
void measureKeptRows()
{
    ViewerState& s = viewer();
    uint64_t widest = widen(s.layout.columnCount);
    for (int32_t row = 0; row < s.layout.rowCount && row < MaxRows; ++row) {
        const int32_t columns = rowColumns(row);
        if (columns > 0 && static_cast<uint64_t>(columns) > widest)
            widest = static_cast<uint64_t>(columns);
    }
    s.page.widestRow = widest;
}

// The page keeps its first row: rows it loses are forgotten, rows it gains are read.
void onNormalResize(int width, int height)
{
    ViewerState& s = viewer();
    LayoutState& layout = s.layout;
    const int32_t oldRows = layout.rowCount;
    takeGrid(width, height);
    if (filterShown()) {
        refillFilteredPage();
    } else if (s.page.loadMode == LoadMode::Current) {
        if (layout.rowCount > oldRows)
            loadRowsFrom(oldRows);
        else if (layout.rowCount < oldRows)
            endPageAt(layout.rowCount);
        measureKeptRows();
        const FileOffset room = columnRoom();
        if (widen(layout.columnOffset) > room)
            layout.columnOffset = static_cast<int32_t>(room);
    }
    if (layout.cursorRow >= layout.rowCount)
        layout.cursorRow = layout.rowCount - 1;
    s.input.eraseBackground = true;
    requestRedraw();
}

// The size of a restored window is the normal size the configuration keeps.
void keepNormalSize(int width, int height)
{
    RECT outer{};
    if (!GetWindowRect(viewer().mainWindow, &outer))
        return;
    LayoutState& layout = viewer().layout;
    layout.windowWidth = outer.right - outer.left;
    layout.windowHeight = outer.bottom - outer.top;
    layout.clientWidth = width;
    layout.clientHeight = height;
}

} // namespace

ClientGrid clientGrid(int width, int height)
{
    const int w = width > 0 ? width : 0;
    const int h = height > 0 ? height : 0;
    const int statusTop = h - StatusBarGap;
    int rows = h / RowPixels;
    const int roomAbove = statusTop >= RowTop ? (statusTop - RowTop) / RowHeight : 0;
    rows = rows < roomAbove ? rows : roomAbove;
    const int columns = w * ColumnsPerWidth / WidthPerColumns;
    return {rows < MaxRows ? rows : MaxRows, columns < MaxColumns ? columns : MaxColumns,
            statusTop};
}

void onSize(WPARAM kind, int width, int height)
{
    if (kind == SIZE_MAXIMIZED) {
        onMaximized(width, height);
        return;
    }
    if (kind != SIZE_RESTORED)
        return;
    if (viewer().layout.maximized == 1) {
        if (restoreApplies())
            onRestoredFromMaximized(width, height);
        return;
    }
    const ClientGrid grid = clientGrid(width, height);
    if (grid.rowCount != viewer().layout.rowCount ||
        grid.columnCount != viewer().layout.columnCount)
        onNormalResize(width, height);
    else
        requestRedraw();
    keepNormalSize(width, height);
}

void onGetMinMaxInfo(HWND window, MINMAXINFO* info)
{
    RECT outer{};
    RECT client{};
    int frameWidth = 0;
    int frameHeight = 0;
    if (GetWindowRect(window, &outer) && GetClientRect(window, &client)) {
        frameWidth = (outer.right - outer.left) - client.right;
        frameHeight = (outer.bottom - outer.top) - client.bottom;
    }
    info->ptMinTrackSize.x = MinimumClientWidth + frameWidth;
    info->ptMinTrackSize.y = MinimumClientHeight + frameHeight;
}
