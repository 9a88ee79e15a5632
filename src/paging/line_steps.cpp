// Single-line steps: lineUp finds where the row above the page starts, lineDown
// reuses the offsets of the last load, and backFill steps down until the end is on the page.
// A step that leaves the read to the paint sets loadMode Reload; batchScroll defers redraws.
#include "paging/line_steps.h"

#include <cstdint>

#include "paging/page_loader.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

namespace
{

// Runs one backward search from start; true when it moved pageStart to a found line.
bool searchFrom(FileOffset start)
{
    PageState& page = viewer().page;
    page.pageStart = start;
    loadPage();
    return page.pageStart != start;
}

// The end of a successful search: the rows are read at the next paint or by the caller.
void markFound()
{
    viewer().page.loadMode = LoadMode::Reload;
    if (!viewer().input.batchScroll)
        requestRedraw();
}

} // namespace

void showFirstPage()
{
    PageState& page = viewer().page;
    page.loadMode = LoadMode::Reload;
    page.pageStart = 0;
    loadPage();
    page.loadMode = LoadMode::Current;
    requestRedraw();
}

void lineUp()
{
    PageState& page = viewer().page;
    if (page.pageStart == 0)
        return;
    const FileOffset original = page.pageStart;
    page.backAnchor = original;
    FileOffset rowStart = 0;
    if (rowAboveStart(rowStart)) {
        if (rowStart == 0) {
            showFirstPage();
            return;
        }
        page.pageStart = rowStart;
        markFound();
        return;
    }
    // The bytes before the page cannot all be read: the backward search decides.
    const FileOffset limit = widen(viewer().layout.lineLimit);
    page.loadMode = LoadMode::FindPrevious;

    const bool clamped = original <= limit;
    if (searchFrom(clamped ? 0 : original - limit)) {
        markFound();
        return;
    }
    page.pageStart = original;
    // The first line of the file reaches the page: the top is the previous page.
    if (clamped) {
        showFirstPage();
        return;
    }
    if (searchFrom(original - limit - 1)) {
        markFound();
        return;
    }
    // The bytes before the page cannot be read: the page stays as it was, unredrawn, unless
    // the file shrank, whose real end the next paint shows.
    page.pageStart = original;
    page.loadMode = LoadMode::Current;
    if (page.endMetEarly)
        requestRedraw();
}

void lineDown()
{
    PageState& page = viewer().page;
    if (page.pageEnd >= viewer().document.fileSize)
        return;
    page.pageStart = page.secondRowStart;
    page.loadMode = LoadMode::Reload;
    if (!viewer().input.batchScroll)
        requestRedraw();
}

void backFill()
{
    const int32_t rowCount = viewer().layout.rowCount;
    for (int32_t step = 0; step < rowCount; ++step) {
        if (viewer().page.pageEnd >= viewer().document.fileSize)
            return;
        lineDown();
        loadPage();
    }
}
