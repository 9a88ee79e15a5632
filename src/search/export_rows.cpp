// The rows an export takes, shared by the export file and the clipboard's copy.
#include "search/export_rows.h"

#include "search/matching.h"
#include "state/viewer_state.h"

void notePageMatches()
{
    ViewerState& s = viewer();
    s.search.pageHasMatch = false;
    for (int32_t row = 0; row < s.layout.rowCount; ++row)
        rowMatchesSearch(row);
}

bool rowIsExported(int32_t row)
{
    const ViewerState& s = viewer();
    if (!rowHoldsLine(row))
        return false;
    int32_t cursor = s.layout.cursorRow;
    if (cursor != -1 && row == cursor)
        return true;
    if (s.search.pageHasMatch)
        return rowMatchesSearch(row);
    return cursor == -1;
}
