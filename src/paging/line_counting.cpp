// The line count's driver: chunks of BlockBytes bytes read into the scan buffer, each ending
// at a multiple of BlockBytes so that every checkpoint falls on a chunk's end. Touches
// LineCountState, and the page only through a waiting jump's landing.
#include "paging/line_counting.h"

#include <algorithm>
#include <cstddef>

#include "paging/block_reads.h"
#include "paging/goto_moves.h"
#include "paging/line_count.h"
#include "state/line_ends.h"
#include "state/redraw.h"
#include "state/ticks.h"

namespace
{

constexpr int64_t IdleSliceMicroseconds = 1000; // a background slice: a key waits at most this
constexpr int64_t JumpSliceMicroseconds = 8000; // a slice while a jump waits, as the find's
constexpr int32_t SliceReads = 64;
constexpr int64_t ProgressShownPerSecond = 2; // a repaint for the progress at most this often
constexpr FileOffset ChunkBytes = BlockBytes;

// Keeps every other checkpoint and doubles the spacing, so the table has room again.
void thinCheckpoints()
{
    LineCountState& count = viewer().lineCount;
    for (int32_t k = 0; 2 * k < count.checkpointCount; ++k)
        count.checkpoints[k] = count.checkpoints[static_cast<ptrdiff_t>(k) * 2];
    count.checkpointCount = (count.checkpointCount + 1) / 2;
    count.spacing *= 2;
}

// A checkpoint where the count stands, when it stands at a multiple of the spacing.
void recordCheckpoint()
{
    LineCountState& count = viewer().lineCount;
    if (count.counted % count.spacing != 0)
        return;
    if (count.counted / count.spacing >= CheckpointCapacity)
        thinCheckpoints();
    const auto index = static_cast<int32_t>(count.counted / count.spacing);
    if (index != count.checkpointCount)
        return;
    count.checkpoints[index] = LineCheckpoint{count.counted, count.lineEnds};
    ++count.checkpointCount;
}

// A CR the count took as lone at the old end of a file that has grown by an LF was the CR of
// a CR LF: its line end goes, from the count, the checkpoint there and the numbers worked
// out from it. The chunk just read starts at the old end.
void takeBackLoneCarriageReturn()
{
    LineCountState& count = viewer().lineCount;
    if (!count.loneCrAtEnd || blockBytes()[0] != '\n')
        return;
    --count.lineEnds;
    LineCheckpoint& last = count.checkpoints[count.checkpointCount - 1];
    if (last.offset == count.counted)
        --last.lineEnds;
    count.recentKnown = false;
    count.pageLine = 0;
    count.cursorLine = 0;
}

// Counts one chunk; false when the read stopped short (the file shrank or cannot be read).
bool countChunk()
{
    ViewerState& s = viewer();
    LineCountState& count = s.lineCount;
    const FileOffset chunkEnd =
        std::min((count.counted / ChunkBytes + 1) * ChunkBytes, s.document.fileSize);
    const auto wanted = static_cast<size_t>(chunkEnd - count.counted);
    int next = NoByte;
    const size_t got = readBlockWithNext(count.counted, wanted, next);
    if (got < wanted) {
        count.stalledSize = s.document.fileSize;
        return false;
    }
    takeBackLoneCarriageReturn();
    count.lineEnds += countLineEnds(blockBytes(), got, next);
    count.lastEndsLine = endsWithLineEnd(blockBytes(), got, next);
    // A CR at the end of the file is lone until the file grows.
    count.loneCrAtEnd = next == NoByte && blockBytes()[got - 1] == '\r';
    count.counted = chunkEnd;
    recordCheckpoint();
    return true;
}

// Milliseconds until the count may repaint again: it repaints at most ProgressShownPerSecond
// times a second counted from the last paint, so none of its repaints follows a key's or
// the first screen's paint closely.
int64_t millisecondsUntilRepaint()
{
    const int64_t since = ticksNow() - viewer().lineCount.paintTicks;
    const int64_t wait = ticksPerSecond() / ProgressShownPerSecond - since;
    return wait <= 0 ? 0 : wait * 1000 / ticksPerSecond() + 1;
}

// What the status bar shows from the count changes: its progress (while the count is behind
// the page or a jump waits) as it goes, the cursor row's line number once the count passes
// the page, and the total once it is done. A change that comes too soon after a paint is
// shown by a later slice or by the repaint timer.
void askForRepaint(FileOffset countedBefore)
{
    const ViewerState& s = viewer();
    const LineCountState& count = s.lineCount;
    const bool progressShown = count.pendingLine != 0 || count.pageLine == 0;
    const bool cursorUnknown = s.layout.cursorRow >= 0 && count.cursorLine == 0;
    const FileOffset pageEnd = std::max(s.page.pageEnd, s.page.pageStart);
    const bool passedPage = cursorUnknown && countedBefore <= pageEnd && count.counted > pageEnd;
    const bool finished = countedBefore < count.counted && !lineCountRunning();
    if (!progressShown && !passedPage && !finished)
        return;
    const int64_t wait = millisecondsUntilRepaint();
    if (wait == 0) {
        requestRedraw();
        return;
    }
    // While the count runs on, its next slices show the progress; what it found once (the
    // page passed, the end reached) needs the timer.
    if ((passedPage || !lineCountRunning()) && !count.repaintTimerOn) {
        SetTimer(s.mainWindow, LineCountTimer, static_cast<UINT>(wait), nullptr);
        viewer().lineCount.repaintTimerOn = true;
    }
}

// The page goes to a waiting jump's line once the count has passed it.
void landWaitingJump()
{
    LineCountState& count = viewer().lineCount;
    if (count.pendingLine == 0)
        return;
    if (count.pendingLine - 1 < count.lineEnds || lineCountComplete())
        goToLine(count.pendingLine);
}

} // namespace

void onLineCountTimer()
{
    LineCountState& count = viewer().lineCount;
    KillTimer(viewer().mainWindow, LineCountTimer);
    count.repaintTimerOn = false;
    requestRedraw();
}

void markLineNumbersPainted()
{
    LineCountState& count = viewer().lineCount;
    count.paintTicks = ticksNow();
    // This paint shows what the owed repaint would have.
    if (count.repaintTimerOn) {
        KillTimer(viewer().mainWindow, LineCountTimer);
        count.repaintTimerOn = false;
    }
}

void startLineCount()
{
    LineCountState& count = viewer().lineCount;
    count.counted = 0;
    count.lineEnds = 0;
    count.lastEndsLine = true;
    count.spacing = FirstCheckpointSpacing;
    count.checkpoints[0] = LineCheckpoint{0, 0};
    count.checkpointCount = 1;
    count.recentKnown = false;
    count.pendingLine = 0;
    count.stalledSize = 0;
    count.loneCrAtEnd = false;
    count.paintTicks = ticksNow();
    count.pageLine = 0;
    count.cursorLine = 0;
}

bool lineCountRunning()
{
    const ViewerState& s = viewer();
    return s.document.file != nullptr && s.lineCount.counted < s.document.fileSize &&
           s.document.fileSize != s.lineCount.stalledSize;
}

bool lineCountComplete()
{
    const ViewerState& s = viewer();
    return s.lineCount.counted >= s.document.fileSize;
}

uint64_t countedLines()
{
    const LineCountState& count = viewer().lineCount;
    return linesOfFile(count.lineEnds, count.lastEndsLine, count.counted == 0);
}

int32_t lineCountPercent()
{
    const ViewerState& s = viewer();
    if (s.lineCount.counted >= s.document.fileSize)
        return 100;
    return static_cast<int32_t>(s.lineCount.counted / (s.document.fileSize / 100 + 1));
}

void runLineCountSlice()
{
    ViewerState& s = viewer();
    if (s.lineCount.counted > s.document.fileSize)
        startLineCount();
    const FileOffset countedBefore = s.lineCount.counted;
    const bool jumpWaits = s.lineCount.pendingLine != 0;
    const int64_t sliceEnd = ticksAfter(jumpWaits ? JumpSliceMicroseconds : IdleSliceMicroseconds);
    for (int32_t reads = 0; reads < SliceReads && ticksNow() < sliceEnd; ++reads) {
        if (!lineCountRunning() || !countChunk())
            break;
        if (jumpWaits && s.lineCount.pendingLine - 1 < s.lineCount.lineEnds)
            break;
    }
    landWaitingJump();
    askForRepaint(countedBefore);
}
