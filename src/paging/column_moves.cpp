// Sideways moves by one column or by a page's width, to column 0 and to the end of a row. They
// change only columnOffset: the stored rows stay valid, so the page is marked Current.
#include "paging/column_moves.h"

#include "paging/row_columns.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

namespace
{

// Stores the offset without a range check, so each caller must bring it within its limits first.
void showColumn(int32_t offset)
{
    viewer().layout.columnOffset = offset;
    viewer().page.loadMode = LoadMode::Current;
    requestRedraw();
}

constexpr int32_t ContextColumns = 8; // columns a page-wide move keeps in view

int32_t pageWideStep()
{
    // With 120 columns the step is 112; with 9 or fewer it is 1, so a narrow window still moves.
    const int32_t step = viewer().layout.columnCount - ContextColumns;
    return step > 1 ? step : 1;
}

} // namespace

void scrollLeft()
{
    const int32_t offset = viewer().layout.columnOffset;
    if (offset > 0)
        showColumn(offset - 1);
}

FileOffset columnRoomOf(uint64_t widestRow, int32_t columnCount)
{
    const FileOffset columns = widen(columnCount);
    // Compared before subtracting because the values are unsigned: 200 columns in a view of 120
    // leave 80, while a row of 100 would wrap to a huge number instead of 0.
    return widestRow > columns ? widestRow - columns : 0;
}

FileOffset columnRoom()
{
    const ViewerState& s = viewer();
    return columnRoomOf(s.page.widestRow, s.layout.columnCount);
}

void scrollRight()
{
    const int32_t offset = viewer().layout.columnOffset;
    if (widen(offset) < columnRoom())
        showColumn(offset + 1);
}

void scrollPageLeft()
{
    const int32_t offset = viewer().layout.columnOffset;
    if (offset > 0)
        showColumn(offset > pageWideStep() ? offset - pageWideStep() : 0);
}

void scrollPageRight()
{
    const int32_t offset = viewer().layout.columnOffset;
    const FileOffset room = columnRoom();
    // The offset can exceed the room when the page now holds shorter rows; without this return the
    // limit below would pull the view left.
    if (widen(offset) >= room)
        return;
    const FileOffset target = widen(offset) + widen(pageWideStep());
    // The last move is cut short: from offset 50 with a step of 112 and a room of 80, the view
    // lands on 80.
    showColumn(static_cast<int32_t>(target < room ? target : room));
}

void scrollHome()
{
    if (viewer().layout.columnOffset != 0)
        showColumn(0);
}

void scrollEnd()
{
    const ViewerState& s = viewer();
    const int32_t offset = s.layout.columnOffset;
    const int32_t columnCount = s.layout.columnCount;
    if (s.layout.cursorRow >= 0) {
        const int32_t length = rowColumns(s.layout.cursorRow);
        // Negative when the row fits, as 80 - 120 = -40. It then matches no offset of 0 or more,
        // and the last branch returns the view to column 0.
        const int32_t target = length - columnCount;
        if (offset == target)
            return;
        if (length > columnCount)
            showColumn(target);
        else if (offset != 0)
            showColumn(0);
        return;
    }
    const FileOffset target = columnRoom();
    // When every row fits, the target is 0 and the offset is left alone, unlike in the cursor
    // row's case above.
    if (target != 0 && widen(offset) != target)
        showColumn(static_cast<int32_t>(target));
}
