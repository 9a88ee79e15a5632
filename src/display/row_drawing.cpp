// Drawing one row: its text on the colours of its role, a second pass that overdraws the
// marked cells, and one block copy of the finished strip into the window. Also the
// cursor-row toggle, which redraws its one row at once instead of requesting a paint.
#include "display/row_drawing.h"

#include "display/cell_drawing.h"
#include "display/page_painting.h"
#include "display/row_cells.h"
#include "display/row_text.h"
#include "search/matching.h"
#include "state/page_grid.h"
#include "state/viewer_state.h"

namespace
{

constexpr UINT RowTextFormat = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;

// Converts an ANSI text and draws it centred in the strip's rectangle.
void drawCentred(const char* text, RECT* area)
{
    wchar_t wide[VisibleCapacity];
    int converted = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, VisibleCapacity);
    if (converted <= 1)
        return;
    int count = converted - 1;
    if (count > viewer().layout.columnCount)
        count = viewer().layout.columnCount;
    DrawTextW(viewer().rowDc, wide, count, area, RowTextFormat);
}

} // namespace

void fillBackground(HDC dc, int width, int height)
{
    HBRUSH brush = CreateSolidBrush(viewer().backgroundColor);
    HGDIOBJ previous = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, width, height);
    SelectObject(dc, previous);
    DeleteObject(brush);
}

RowStrip openRowStrip(int width)
{
    ViewerState& s = viewer();
    RowStrip strip{};
    s.rowDc = CreateCompatibleDC(s.windowDc);
    strip.previousFont = SelectObject(s.rowDc, s.rowFont);
    strip.bitmap = CreateCompatibleBitmap(s.windowDc, width, RowHeight);
    strip.previousBitmap = SelectObject(s.rowDc, strip.bitmap);
    // A new bitmap's content is undefined; the rows leave the edges outside their cells as is.
    fillBackground(s.rowDc, width, RowHeight);
    return strip;
}

void closeRowStrip(const RowStrip& strip)
{
    ViewerState& s = viewer();
    SelectObject(s.rowDc, strip.previousBitmap);
    SelectObject(s.rowDc, strip.previousFont);
    DeleteDC(s.rowDc);
    DeleteObject(strip.bitmap);
    s.rowDc = nullptr;
}

void prepareRow(int32_t row)
{
    if (rowDrawnByCells(row)) {
        prepareCellRow(row);
        return;
    }
    char text[VisibleCapacity] = {};
    visibleText(row, text);
    drawRow(row, text);
}

RowColors beginRow(int32_t row)
{
    ViewerState& s = viewer();
    // The strip still holds the row drawn before; a text narrower than the cells (a font
    // substitute of other widths) must not leave that row's pixels beside it.
    fillBackground(s.rowDc, rowArea().right, RowHeight);
    SetBkMode(s.rowDc, OPAQUE);
    rowMatchesSearch(row);
    RowColors colors = rowColors(row);
    SetTextColor(s.rowDc, colors.text);
    SetBkColor(s.rowDc, colors.background);
    return colors;
}

RECT rowArea()
{
    RECT client{};
    GetClientRect(viewer().mainWindow, &client);
    return RECT{client.left, 0, client.right, RowHeight};
}

void copyRowToWindow(int32_t row)
{
    ViewerState& s = viewer();
    RECT client{};
    GetClientRect(s.mainWindow, &client);
    BitBlt(s.windowDc, client.left, client.top + RowTop + RowHeight * row, client.right, RowHeight,
           s.rowDc, 0, 0, SRCCOPY);
}

void drawRow(int32_t row, const char* text)
{
    ViewerState& s = viewer();
    RowColors colors = beginRow(row);
    RECT area = rowArea();
    drawCentred(text, &area);

    if (s.search.rowMatches && colors.hasOverlay) {
        char overlay[VisibleCapacity] = {};
        matchOverlay(row, text, overlay);
        SetTextColor(s.rowDc, colors.overlay);
        SetBkMode(s.rowDc, TRANSPARENT);
        drawCentred(overlay, &area);
    }
    copyRowToWindow(row);
}

void toggleCursorRow()
{
    ViewerState& s = viewer();
    s.windowDc = GetDC(s.mainWindow);
    RECT client{};
    GetClientRect(s.mainWindow, &client);
    RowStrip strip = openRowStrip(client.right);

    int32_t row = s.layout.cursorRow;
    if (row == -1) {
        s.layout.cursorRow = s.layout.rowCount / 2;
        row = s.layout.cursorRow;
    } else {
        s.layout.cursorRow = -1;
    }
    prepareRow(row);
    // The cursor row's line number comes and goes with it.
    drawStatusBar(client);

    closeRowStrip(strip);
    ReleaseDC(s.mainWindow, s.windowDc);
    s.windowDc = nullptr;
}
