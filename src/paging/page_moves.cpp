// Page moves: a page up (rowCount line steps), a page down (the next page, or line steps
// when it would reach the end), both ends of the file and the fraction jumps of half a
// percent, with the rule that offers those jumps only where a step is at least a page, and
// the last page of a file that shrank under the page.
#include "paging/page_moves.h"

#include <cstdint>

#include "paging/line_steps.h"
#include "paging/page_loader.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

namespace
{

// rowCount line steps up, each asking for no redraw; leaves the flag and the redraw to the caller.
void stepUpRows()
{
    for (int32_t step = 0; step < viewer().layout.rowCount; ++step)
        lineUp();
}

// rowCount line steps up as one move, with one redraw when they left the rows to read.
void pageOfStepsUp()
{
    ViewerState& s = viewer();
    s.input.batchScroll = true;
    stepUpRows();
    s.input.batchScroll = false;
    if (s.page.loadMode == LoadMode::Reload)
        requestRedraw();
}

// Shift+Page Up: the page that holds the byte before pageEnd - step, or the first page.
// A pageEnd not yet recorded for this page (before its first paint, or after a load that
// records none) counts as pageStart, so the jump never wraps past the start of the file.
void jumpBack()
{
    ViewerState& s = viewer();
    const FileOffset step = jumpStep(s.document.fileSize);
    if (s.page.pageStart <= step) {
        showFirstPage();
        return;
    }
    const FileOffset end = s.page.pageEnd < s.page.pageStart ? s.page.pageStart : s.page.pageEnd;
    s.page.pageStart = end - step;
    s.input.batchScroll = true;
    lineUp();
    s.input.batchScroll = false;
    requestRedraw();
}

// Shift+Page Down: the rowCount lines that end with the byte before pageStart + step.
void jumpForward()
{
    ViewerState& s = viewer();
    const FileOffset target = s.page.pageStart + jumpStep(s.document.fileSize);
    if (target >= s.document.fileSize) {
        goToEnd();
        return;
    }
    s.page.pageStart = target;
    pageOfStepsUp();
}

// A page step that would reach the end: reload the old page, then step down line by line
// until its last row holds the file's last line.
void fillToEnd(FileOffset saved)
{
    ViewerState& s = viewer();
    s.page.loadMode = LoadMode::Reload;
    s.page.pageStart = saved;
    loadPage();
    s.input.batchScroll = true;
    backFill();
    s.input.batchScroll = false;
    requestRedraw();
    s.page.hitEnd = false;
}

} // namespace

FileOffset jumpStep(FileOffset fileSize)
{
    return fileSize / 200;
}

bool percentJumpsAllowed(FileOffset fileSize, int32_t rowCount, int32_t lineLimit)
{
    return !(jumpStep(fileSize) < widen(rowCount) * widen(lineLimit));
}

void applyPercentJumpsRule()
{
    const ViewerState& s = viewer();
    if (!percentJumpsAllowed(s.document.fileSize, s.layout.rowCount, s.layout.lineLimit))
        viewer().layout.percentJumps = false;
}

void goToStart()
{
    if (viewer().page.pageStart == 0)
        return;
    showFirstPage();
}

void pageUp()
{
    ViewerState& s = viewer();
    if (s.page.pageStart == 0)
        return;
    if (s.input.shiftDown && s.layout.percentJumps) {
        jumpBack();
        return;
    }
    pageOfStepsUp();
}

void pageDown()
{
    ViewerState& s = viewer();
    if (s.input.shiftDown && s.layout.percentJumps) {
        jumpForward();
        return;
    }
    if (s.page.pageEnd == s.document.fileSize)
        return;
    const FileOffset saved = s.page.pageStart;
    s.page.pageStart = s.page.pageEnd;
    s.page.loadMode = LoadMode::Reload;
    loadPage();
    if (s.page.hitEnd) {
        fillToEnd(saved);
        return;
    }
    s.page.loadMode = LoadMode::Current;
    requestRedraw();
}

void showRealEnd()
{
    ViewerState& s = viewer();
    s.page.endMetEarly = false;
    FILE* file = s.document.file;
    if (file == nullptr || _fseeki64(file, 0, SEEK_END) != 0)
        return;
    const long long size = _ftelli64(file);
    if (size < 0 || static_cast<FileOffset>(size) >= s.document.fileSize)
        return;
    s.document.fileSize = static_cast<FileOffset>(size);
    s.layout.percentJumps =
        percentJumpsAllowed(s.document.fileSize, s.layout.rowCount, s.layout.lineLimit);
    clearShownRows();
    s.page.pageStart = 0;
    s.page.pageEnd = 0;
    s.page.loadMode = LoadMode::Current;
    if (s.document.fileSize > 0)
        goToEnd();
    requestRedraw();
}

void goToEnd()
{
    ViewerState& s = viewer();
    if (s.page.pageEnd == s.document.fileSize)
        return;
    // Line steps up from the last byte, then down until the last row holds the last line: one
    // move, with one redraw at its end.
    s.page.pageStart = s.document.fileSize - 1;
    s.input.batchScroll = true;
    stepUpRows();
    loadPage();
    backFill();
    s.input.batchScroll = false;
    requestRedraw();
}
