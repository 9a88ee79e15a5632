// Wheel turns to line steps and column moves. Down steps load each page they pass, since
// the next step starts at that page's second row; up steps find the row above each time.
#include "mouse/wheel.h"

#include "paging/column_moves.h"
#include "paging/line_steps.h"
#include "paging/page_loader.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

namespace
{

void stepDown(int32_t steps)
{
    // Each pass reads the page the last one left in place, so the page must be loaded before the
    // first step.
    ViewerState& s = viewer();
    loadPageUnlessCurrent();
    s.input.batchScroll = true;
    // pageEnd is refreshed by each load, so the run stops early once the page in place reaches the
    // end of the file.
    for (int32_t step = 0; step < steps && s.page.pageEnd < s.document.fileSize; ++step) {
        lineDown();
        loadPage();
        s.page.loadMode = LoadMode::Current;
    }
    s.input.batchScroll = false;
}

void stepUp(int32_t steps)
{
    ViewerState& s = viewer();
    const FileOffset original = s.page.pageStart;
    s.input.batchScroll = true;
    for (int32_t step = 0; step < steps && s.page.pageStart != 0; ++step)
        lineUp();
    s.input.batchScroll = false;
    // Up steps move pageStart without loading rows, so one Reload covers the whole run. At the top
    // of the file nothing moved and the mode stays as it was.
    if (s.page.pageStart != original)
        s.page.loadMode = LoadMode::Reload;
}

void stepSideways(int32_t steps)
{
    for (int32_t step = 0; step < steps; ++step)
        scrollRight();
    for (int32_t step = 0; step > steps; --step)
        scrollLeft();
}

} // namespace

int32_t wheelSteps(int delta, int32_t perNotch)
{
    if (perNotch <= 0 || delta == 0)
        return 0;
    // The product is taken in 64 bits so it cannot overflow. At 3 lines a notch, a delta of 240
    // gives 6 steps, while 30 gives 90 / 120 = 0 and is raised to 1 below, or to -1 for -30.
    const int64_t steps = static_cast<int64_t>(delta) * perNotch / WheelNotch;
    if (steps == 0)
        return delta > 0 ? 1 : -1;
    return static_cast<int32_t>(steps);
}

void readWheelLines()
{
    ViewerState& s = viewer();
    UINT lines = 0;
    if (SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0) == FALSE)
        lines = DefaultWheelLines;
    // WHEEL_PAGESCROLL is the largest UINT, so it must be replaced before the clamp, which would
    // turn it into MaxRows.
    if (lines == WHEEL_PAGESCROLL)
        lines = static_cast<UINT>(s.layout.rowCount);
    // Compared while still unsigned, so a huge setting cannot become negative in the cast. A
    // setting of 0 is kept, and wheelSteps then gives 0 for any turn.
    s.input.wheelLines = lines > static_cast<UINT>(MaxRows) ? MaxRows : static_cast<int32_t>(lines);
}

void onVerticalWheel(int delta)
{
    ViewerState& s = viewer();
    const int32_t steps = wheelSteps(delta, s.input.wheelLines);
    if (steps == 0)
        return;
    // A positive delta means up or left, but stepSideways takes positive as right, hence the
    // changed sign.
    if (s.input.shiftDown)
        stepSideways(-steps);
    else if (steps < 0)
        stepDown(-steps);
    else
        stepUp(steps);
    requestRedraw();
}

void onHorizontalWheel(int delta)
{
    const int32_t steps = wheelSteps(delta, viewer().input.wheelLines);
    if (steps == 0)
        return;
    stepSideways(steps);
    requestRedraw();
}
