// The background work's turns: the find first, as it lands the page; the export and the
// gathering take turns, so neither holds the other back; the line count runs at idle, only
// while none of them does.
#include "search/background_work.h"

#include "paging/line_counting.h"
#include "search/filter_running.h"
#include "search/filter_view.h"
#include "search/find_running.h"
#include "search/whole_export.h"
#include "state/viewer_state.h"

bool backgroundWorkPending()
{
    return findRunning() || filterGathering() || wholeExportRunning() || lineCountRunning();
}

void runBackgroundSlice()
{
    if (findRunning()) {
        runFindSlice();
        return;
    }
    if (!filterGathering() && !wholeExportRunning()) {
        runLineCountSlice();
        followOuterPageMove(); // a jump that waited for the count may have landed
        return;
    }
    bool& exportTurn = viewer().filter.exportTurn;
    exportTurn = !exportTurn;
    if (wholeExportRunning() && (exportTurn || !filterGathering()))
        runWholeExportSlice();
    else
        runFilterSlice();
}

void endScansOfMovedPage()
{
    endFind();
    stopWholeExport();
}
