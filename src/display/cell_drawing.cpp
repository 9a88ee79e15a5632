// Cell drawing: the characters that keep the row font's advance go out as one centred run
// (its blanks fill the row's background in opaque mode, as a row of bytes does); every other
// character is drawn alone, centred in its own cell or across the two cells of a wide one,
// so a glyph from a fallback font with another advance cannot shift its neighbours.
#include "display/cell_drawing.h"

#include "display/row_cells.h"
#include "display/row_drawing.h"

namespace
{

constexpr UINT CellFormat = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;

// Draws the chosen run cells as one centred text; the other cells are blanks in it.
void drawRun(const VisibleCells& cells, const bool* chosen, RECT* area)
{
    wchar_t line[MaxColumns];
    for (int32_t i = 0; i < cells.count; ++i) {
        const bool inRun = chosen[i] && cells.shape[i] == CellShape::Run;
        line[i] = inRun ? cells.units[i][0] : L' ';
    }
    DrawTextW(viewer().rowDc, line, cells.count, area, CellFormat);
}

// Draws a cell's character and then each of its marks on their own, all centred in the same
// place: a mark drawn with its letter in one text would take room of its own wherever the
// platform's shaping does not join the two (a mark from another font than its letter).
void drawCellCharacters(HDC dc, const wchar_t* units, int32_t count, RECT* place)
{
    for (int32_t at = 0; at < count;) {
        const bool pair = at + 1 < count && units[at] >= 0xD800 && units[at] <= 0xDBFF;
        const int32_t length = pair ? 2 : 1;
        DrawTextW(dc, units + at, length, place, CellFormat);
        at += length;
    }
}

// Draws each chosen cell that is not part of the run in its own place, transparently.
void drawAloneCells(const VisibleCells& cells, const bool* chosen, const RECT& area)
{
    HDC dc = viewer().rowDc;
    SIZE cell{};
    GetTextExtentPoint32W(dc, L" ", 1, &cell);
    const int left = area.left + (area.right - area.left - cells.count * cell.cx) / 2;
    SetBkMode(dc, TRANSPARENT);
    for (int32_t i = 0; i < cells.count; ++i) {
        const CellShape shape = cells.shape[i];
        if (!chosen[i] || shape == CellShape::Run || shape == CellShape::WideEnd)
            continue;
        const int span = shape == CellShape::WideStart ? 2 : 1;
        RECT place{left + i * cell.cx, area.top, left + (i + span) * cell.cx, area.bottom};
        drawCellCharacters(dc, cells.units[i], cells.unitCount[i], &place);
    }
}

} // namespace

void prepareCellRow(int32_t row)
{
    const ViewerState& s = viewer();
    VisibleCells cells;
    visibleCells(row, cells);
    const RowColors colors = beginRow(row);
    RECT area = rowArea();
    bool chosen[MaxColumns];
    for (int32_t i = 0; i < cells.count; ++i)
        chosen[i] = true;
    drawRun(cells, chosen, &area);
    drawAloneCells(cells, chosen, area);

    if (s.search.rowMatches && colors.hasOverlay) {
        matchedCells(row, cells.count, chosen);
        SetTextColor(s.rowDc, colors.overlay);
        SetBkMode(s.rowDc, TRANSPARENT);
        drawRun(cells, chosen, &area);
        drawAloneCells(cells, chosen, area);
    }
    copyRowToWindow(row);
}
