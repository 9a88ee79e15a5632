// The filter view's switch and moves over the filtered rows. The rows are gathered by the
// driver (filter_running.h); a move replaces whatever gathering ran, starting from what is
// known of the page, so a scan that is no longer needed ends with it.
#include "search/filter_view.h"

#include <algorithm>
#include <cstring>

#include "paging/line_steps.h"
#include "paging/page_loader.h"
#include "paging/page_moves.h"
#include "search/filter_running.h"
#include "search/matching.h"
#include "state/redraw.h"

namespace
{

const char MatchingMark[] = "filter";
const char OppositeMark[] = "filter not";
const char AllRowsMark[] = "filter all";

// At least 1, so a page move in a window without rows still asks for a row; at most
// FilterRowsMost, however tall the window is.
int32_t pageRows()
{
    return std::clamp(viewer().layout.rowCount, 1, FilterRowsMost);
}

// rowStarts[0] counts only once a row has been found; until then, or when no row is kept, the
// place is pageStart.
FileOffset firstFilteredRow()
{
    const ViewerState& s = viewer();
    return s.filter.rowsFound > 0 ? s.filter.rowStarts[0] : s.page.pageStart;
}

// The normal page from the cursor row, or from the first filtered row.
void switchOff()
{
    ViewerState& s = viewer();
    FilterState& f = s.filter;
    const int32_t cursor = s.layout.cursorRow;
    // A cursor below the last filtered row has no row start: with rowsFound 3, cursor 5 falls back
    // to the first filtered row and stays where it is on the screen. A cursor on a row moves to 0,
    // because that row becomes the page's first.
    const bool onRow = cursor >= 0 && cursor < f.rowsFound;
    const FileOffset place = onRow ? f.rowStarts[cursor] : firstFilteredRow();
    endFilterGathering();
    f.view = FilterView::Off;
    if (onRow)
        s.layout.cursorRow = 0;
    s.page.pageStart = place;
    clearShownRows();
    s.page.loadMode = LoadMode::Reload;
    requestRedraw();
}

void switchTo(FilterView view)
{
    ViewerState& s = viewer();
    // Taken before the view changes, since filterShown() reads it: from Off the rows start at
    // pageStart, from the other view at its first filtered row.
    const FileOffset from = filterShown() ? firstFilteredRow() : s.page.pageStart;
    s.filter.view = view;
    forgetFilterPages();
    clearShownRows();
    startFilterFill(from, false);
    requestRedraw();
}

// Half a percent of the file from the first row, then the nearest filtered row after it.
void jump(bool forward)
{
    const ViewerState& s = viewer();
    const FileOffset first = firstFilteredRow();
    const FileOffset step = jumpStep(s.document.fileSize);
    // Held within the file at both ends: with a step of 5 in a file of 1000 bytes, a first row at
    // 998 gives 1000, and one at 3 gives 0.
    const FileOffset target =
        forward ? std::min(first + step, s.document.fileSize) : (first > step ? first - step : 0);
    startFilterFill(target, true);
}

bool jumpsAsked()
{
    const ViewerState& s = viewer();
    return s.input.shiftDown && s.layout.percentJumps;
}

} // namespace

bool filterShown()
{
    return viewer().filter.view != FilterView::Off;
}

void onFilterKeyDown()
{
    ViewerState& s = viewer();
    // Without this a held key would switch the view on and off at every repeat; onFilterKeyUp
    // allows the next press.
    if (s.filter.keyDown)
        return;
    s.filter.keyDown = true;
    const FilterView wanted = s.input.shiftDown ? FilterView::Opposite : FilterView::Matching;
    if (s.filter.view == wanted)
        switchOff();
    else
        switchTo(wanted);
}

void onFilterKeyUp()
{
    viewer().filter.keyDown = false;
}

void viewLineDown()
{
    if (filterShown())
        startFilterDown(1, false);
    else
        lineDown();
}

void viewLineUp()
{
    if (filterShown())
        startFilterUp(1);
    else
        lineUp();
}

void viewPageDown()
{
    if (!filterShown())
        pageDown();
    else if (jumpsAsked())
        jump(true);
    else
        startFilterDown(pageRows(), false);
}

void viewPageUp()
{
    FileOffset above = 0;
    if (!filterShown())
        pageUp();
    else if (jumpsAsked())
        jump(false);
    else if (viewer().filter.rowsFound == pageRows() &&
             seenPageAbove(viewer().filter.rowStarts[0], above))
        startFilterFill(above, false);
    else
        startFilterUp(pageRows());
}

void viewGoToStart()
{
    if (filterShown())
        startFilterFill(0, false);
    else
        goToStart();
}

void viewGoToEnd()
{
    if (filterShown())
        startFilterFill(viewer().document.fileSize, false);
    else
        goToEnd();
}

// A count of zero moves nothing and leaves a running gathering alone.
void filterStepRows(int32_t rows)
{
    if (rows > 0)
        startFilterDown(rows, false);
    else if (rows < 0)
        startFilterUp(-rows);
}

void refilterWhenSearchChanged()
{
    const ViewerState& s = viewer();
    if (!filterShown())
        return;
    // The text is compared byte for byte, so changing "Error" to "error" gathers again even when
    // case is ignored.
    if (std::strcmp(s.filter.keyText, s.search.searchText) == 0 &&
        s.filter.keyAnyCase == s.search.anyCase && s.filter.keyRegex == s.search.regex)
        return;
    forgetFilterPages();
    startFilterFill(firstFilteredRow(), false);
}

void refillFilteredPage()
{
    if (filterShown())
        startFilterFill(firstFilteredRow(), false);
}

void followOuterPageMove()
{
    const ViewerState& s = viewer();
    if (filterShown() && s.page.pageStart != s.filter.pageShown)
        startFilterFill(s.page.pageStart, false);
}

void restartFilter()
{
    // Starts from pageStart, not firstFilteredRow(), whose row starts may belong to the earlier
    // file. The forgetting happens with the view off too, so switching it on later finds nothing
    // stale.
    ViewerState& s = viewer();
    forgetFilterPages();
    endFilterGathering();
    if (filterShown())
        startFilterFill(s.page.pageStart, false);
}

void filterTakeGrowth()
{
    const FilterState& f = viewer().filter;
    // Asks for far more rows than a page holds, and only when the last gathering had reached the
    // end and none is running.
    if (f.endReached && f.goal == FilterGoal::Idle)
        startFilterDown(FilterRowsMost * FilterRowsMost, true);
}

const char* filterMark()
{
    const FilterView view = viewer().filter.view;
    if (view == FilterView::Off)
        return "";
    // Without a search text both views carry the same mark.
    if (searchLength() == 0)
        return AllRowsMark;
    return view == FilterView::Matching ? MatchingMark : OppositeMark;
}
