// The paint of the main window: the one-shot clear after a resize, the reload of a stale
// page, every row through the row drawing, then the status bar composed in the same strip
// and copied under the rows. Every drawing object made here is released before it returns.
#include "display/page_painting.h"

#include "display/row_drawing.h"
#include "display/status_bar.h"
#include "paging/line_numbers.h"
#include "paging/page_loader.h"
#include "state/page_grid.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

constexpr UINT PlainFormat = DT_SINGLELINE | DT_NOPREFIX;
constexpr COLORREF StatusTextColor = 0x00FFFFFF;
constexpr COLORREF HintTextColor = 0x00A0A0A0; // the search hint's dim grey

void drawGradient(const RECT& client, int width)
{
    HDC dc = viewer().rowDc;
    for (int32_t y = 0; y < RowHeight; ++y) {
        HPEN pen = CreatePen(PS_SOLID, 1, gradientColor(y));
        HGDIOBJ previous = SelectObject(dc, pen);
        MoveToEx(dc, client.left + 4, y, nullptr);
        LineTo(dc, width - 4, y);
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
}

void drawAnsi(const char* text, RECT area, UINT format)
{
    wchar_t wide[StatusLineLength + 1];
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, StatusLineLength + 1) <= 0)
        return;
    DrawTextW(viewer().rowDc, wide, -1, &area, format);
}

void drawStatusTexts(const RECT& client, int width, const char* status)
{
    HDC dc = viewer().rowDc;
    const StatusLayout layout = currentStatusLayout();
    if (layout.creditShown) {
        RECT credit{width - 225, -1, width - 4, RowHeight};
        DrawTextW(dc, AuthorCredit, -1, &credit, PlainFormat);
        RECT years{width - 105, 0, width - 4, RowHeight};
        DrawTextW(dc, YearSpan, -1, &years, PlainFormat);
    }
    drawAnsi(status, RECT{client.left + 4, 0, width - 4, RowHeight}, PlainFormat);
    // The hint takes the empty search line's place, dimmer than the texts around it.
    if (const wchar_t* hint = searchHint()) {
        SetTextColor(dc, HintTextColor);
        RECT area{searchHintLeft(status, layout, hint), -1, width - 4, RowHeight};
        DrawTextW(dc, hint, -1, &area, PlainFormat);
        return;
    }
    wchar_t search[SearchLineCapacity] = {};
    searchLine(layout, search);
    if (layout.searchCentred) {
        RECT area{4, -1, layout.searchRight, RowHeight};
        DrawTextW(dc, search, -1, &area, DT_CENTER | PlainFormat);
        return;
    }
    RECT area{4 + layout.searchColumn * ColumnWidth, -1, width - 4, RowHeight};
    DrawTextW(dc, search, -1, &area, PlainFormat);
}

} // namespace

void drawStatusBar(const RECT& client)
{
    ViewerState& s = viewer();
    updateShownLines();
    int width = client.right;
    SetTextColor(s.rowDc, StatusTextColor);
    char status[StatusLineLength + 1];
    statusLine(verticalPercent(), horizontalPercent(), status);
    SetBkMode(s.rowDc, TRANSPARENT);
    fillBackground(s.rowDc, width, RowHeight);
    drawGradient(client, width);
    drawStatusTexts(client, width, status);
    BitBlt(s.windowDc, client.left, client.bottom - StatusBarGap, width, RowHeight, s.rowDc, 0, 0,
           SRCCOPY);
}

void paintWindow()
{
    ViewerState& s = viewer();
    PAINTSTRUCT paint{};
    s.windowDc = BeginPaint(s.mainWindow, &paint);
    RECT client{};
    GetClientRect(s.mainWindow, &client);
    if (s.input.eraseBackground) {
        fillBackground(s.windowDc, client.right, client.bottom);
        s.input.eraseBackground = false;
    }
    RowStrip strip = openRowStrip(client.right);
    loadPageUnlessCurrent();
    for (int32_t row = 0; row < s.layout.rowCount; ++row)
        prepareRow(row);
    drawStatusBar(client);
    closeRowStrip(strip);
    EndPaint(s.mainWindow, &paint);
    s.windowDc = nullptr;
}
