// The Ctrl+G moves over the loader's rows: a row holding a byte is the row above the byte
// after it, found as a line step up finds it, so the landing agrees with the moves.
#include "paging/goto_moves.h"

#include <cstdio>

#include "paging/line_counting.h"
#include "paging/line_numbers.h"
#include "paging/line_steps.h"
#include "paging/page_loader.h"
#include "paging/page_moves.h"
#include "paging/time_bisection.h"
#include "state/redraw.h"
#include "state/status_note.h"

namespace
{

bool documentShown()
{
    const ViewerState& s = viewer();
    return s.document.file != nullptr && s.document.fileSize > 0;
}

void showNote(const char* note)
{
    showStatusNote(note);
    requestRedraw();
}

// The start of the row that holds the byte before `after` (after > 0), by one step up.
FileOffset rowHoldingByteBefore(FileOffset after)
{
    ViewerState& s = viewer();
    s.page.pageStart = after;
    s.input.batchScroll = true;
    lineUp();
    s.input.batchScroll = false;
    return s.page.pageStart;
}

} // namespace

void landAtRow(FileOffset start)
{
    ViewerState& s = viewer();
    s.page.pageStart = start;
    s.page.loadMode = LoadMode::Reload;
    loadPage();
    s.page.loadMode = LoadMode::Current;
    requestRedraw();
}

void goTo(const GotoRequest& request)
{
    switch (request.kind) {
    case GotoKind::Line:
        goToLine(request.number);
        break;
    case GotoKind::Fraction:
        goToFraction(request.number);
        break;
    case GotoKind::Offset:
        goToOffset(request.number);
        break;
    case GotoKind::Time:
        goToTime(request.time);
        break;
    case GotoKind::Invalid:
        showNote(GotoHelpNote);
        break;
    }
}

void goToLine(uint64_t line)
{
    LineCountState& count = viewer().lineCount;
    count.pendingLine = 0;
    if (!documentShown())
        return;
    if (lineCountComplete() && line > countedLines()) {
        char note[StatusNoteCapacity];
        std::snprintf(note, sizeof note, "the file has %llu lines",
                      static_cast<unsigned long long>(countedLines()));
        showNote(note);
        return;
    }
    FileOffset start = 0;
    if (lineStartOf(line, start)) {
        landAtRow(start);
        return;
    }
    count.pendingLine = line;
    requestRedraw();
}

void cancelLineJump()
{
    LineCountState& count = viewer().lineCount;
    if (count.pendingLine == 0)
        return;
    count.pendingLine = 0;
    requestRedraw();
}

bool lineJumpWaiting()
{
    return viewer().lineCount.pendingLine != 0;
}

void goToFraction(uint64_t millionths)
{
    if (!documentShown())
        return;
    const FileOffset size = viewer().document.fileSize;
    const FileOffset target =
        size / FractionWhole * millionths + size % FractionWhole * millionths / FractionWhole;
    if (target == 0) {
        showFirstPage();
        return;
    }
    if (target >= size) {
        goToEnd();
        return;
    }
    // The row holding the byte before target ends at or after target: the next row is the
    // first that starts there or later.
    landAtRow(rowHoldingByteBefore(target));
    const FileOffset next = viewer().page.secondRowStart;
    if (next >= size)
        goToEnd();
    else
        landAtRow(next);
}

void goToOffset(FileOffset offset)
{
    if (!documentShown())
        return;
    const FileOffset size = viewer().document.fileSize;
    if (offset >= size) {
        char note[StatusNoteCapacity];
        std::snprintf(note, sizeof note, "the file ends at @%llu",
                      static_cast<unsigned long long>(size - 1));
        showNote(note);
        return;
    }
    landAtRow(rowHoldingByteBefore(offset + 1));
}
