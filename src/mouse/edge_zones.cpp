// The pointer's cell and the edge zones: the last 14 columns and the first 15, the last
// 5 rows and the first 90 pixels of rows, each zone reaching on past the page's edge.
#include "mouse/edge_zones.h"

#include "paging/column_moves.h"
#include "state/page_grid.h"
#include "state/viewer_state.h"

namespace
{

constexpr int32_t RightZoneColumns = 14;
constexpr int32_t LeftZoneColumns = 15;
constexpr int32_t BottomZoneRows = 5;
constexpr int32_t TopZonePixels = 90;

} // namespace

PointerCell pointerCell(POINT pointer, RECT outer, int32_t borderWidth, int32_t captionHeight)
{
    const int32_t x = pointer.x - outer.left - borderWidth;
    const int32_t y = pointer.y - outer.top - captionHeight - RowTop;
    return {y, y / RowHeight, x / ColumnWidth};
}

DragZones dragZones(const PointerCell& cell, const DragGrid& grid)
{
    const FileOffset room = columnRoomOf(grid.widestRow, grid.columnCount);
    DragZones zones{};
    zones.right =
        cell.column > grid.columnCount - (RightZoneColumns + 1) && widen(grid.columnOffset) < room;
    zones.left = cell.column < LeftZoneColumns && grid.columnOffset > 0;
    zones.down = cell.row > grid.rowCount - (BottomZoneRows + 1);
    zones.up = cell.y < TopZonePixels;
    return zones;
}

int32_t cursorRowUnder(int32_t pointerRow, int32_t rowCount)
{
    if (pointerRow > rowCount - 1)
        return rowCount - 1;
    return pointerRow < 0 ? 0 : pointerRow;
}
