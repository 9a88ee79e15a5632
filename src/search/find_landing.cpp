// Landing on a hit: the page is read through the loader, so secondRowStart and pageEnd
// describe it for the moves that follow, and the horizontal offset brings the hit into view.
#include "search/find_landing.h"

#include <algorithm>

#include "paging/page_loader.h"
#include "paging/row_columns.h"
#include "search/filter_running.h"
#include "search/filter_view.h"
#include "search/matcher.h"
#include "search/matching.h"
#include "state/redraw.h"

int32_t columnOffsetShowing(int32_t columnOffset, int32_t hitColumn, int32_t length,
                            int32_t columnCount, uint64_t widestRow)
{
    if (hitColumn >= columnOffset && hitColumn + length <= columnOffset + columnCount)
        return columnOffset;
    if (hitColumn + length <= columnCount)
        return 0;
    const int32_t margin = std::max(0, std::min(columnCount / 3, columnCount - length));
    const int32_t offset = hitColumn - margin;
    const uint64_t room = widestRow > widen(columnCount) ? widestRow - widen(columnCount) : 0;
    return widen(offset) > room ? static_cast<int32_t>(room) : offset;
}

void landOnHit(FileOffset rowStart, FileOffset hit)
{
    ViewerState& s = viewer();
    s.page.pageStart = rowStart;
    // In the filter view the filtered page is gathered from the hit's row.
    if (filterShown())
        startFilterFill(rowStart, false);
    s.page.loadMode = LoadMode::Reload;
    loadPage();
    s.page.loadMode = LoadMode::Current;
    // Columns, not bytes: a tab, or in a UTF-8 file a character, before the hit may take fewer
    // or more.
    const char* row = s.page.rowText[0];
    const auto* bytes = reinterpret_cast<const unsigned char*>(row);
    const int32_t stored = storedLength(0);
    // A UTF-16 row is stored in its UTF-8 form: its first match is the hit.
    const int32_t before = !isUtf16(s.document.encoding) ? static_cast<int32_t>(hit - rowStart)
                           : rowMatchSpans(s.find.matcher, s.find.scratch, bytes, stored) > 0
                               ? s.find.scratch.spans[0].start
                               : 0;
    const auto hitColumn = static_cast<int32_t>(storedColumns(row, before));
    const int32_t length =
        before < stored ? rowMatchLengthAt(s.find.matcher, s.find.scratch, bytes, stored, before)
                        : 0;
    // The hit's width counts from its own column: a tab in it reaches the next stop.
    const auto width = static_cast<int32_t>(storedColumns(row, before + length)) - hitColumn;
    s.layout.columnOffset = columnOffsetShowing(s.layout.columnOffset, hitColumn, width,
                                                s.layout.columnCount, s.page.widestRow);
    requestRedraw();
}
