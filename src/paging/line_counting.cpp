// The line count's driver: chunks of BlockBytes bytes read into the scan buffer, or with the
// scan pool chunks of chunkBytes read and counted by its workers and taken back in file order,
// each ending at a multiple of its size so that every checkpoint falls on a chunk's end (in a
// UTF-16 file a size of whole code units, so every chunk but the file's last ends on one).
// Touches LineCountState, and the page only through a waiting jump's landing.
#include "paging/line_counting.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "paging/block_reads.h"
#include "paging/goto_moves.h"
#include "paging/line_count.h"
#include "paging/line_count_chunks.h"
#include "state/scan_records.h"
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
static_assert(FirstCheckpointSpacing % ScanChunkBytesMost == 0, "checkpoints on chunk ends");
static_assert(ScanChunkBytesMost + 2 <= ScanBufferBytes, "a chunk and the code unit after it fit");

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
// out from it. startsWithLf: the chunk taken, which starts at the old end, starts with an LF.
void takeBackLoneCarriageReturn(bool startsWithLf)
{
    LineCountState& count = viewer().lineCount;
    if (!count.loneCrAtEnd || !startsWithLf)
        return;
    --count.lineEnds;
    LineCheckpoint& last = count.checkpoints[count.checkpointCount - 1];
    if (last.offset == count.counted)
        --last.lineEnds;
    count.recentKnown = false;
    count.pageLine = 0;
    count.cursorLine = 0;
}

// Where the chunk that starts at `counted` ends: at the next multiple of the chunk's size, so
// that every checkpoint falls on a chunk's end, or at the file's end.
FileOffset chunkEndAfter(FileOffset counted, FileOffset chunkBytes)
{
    return std::min((counted / chunkBytes + 1) * chunkBytes, viewer().document.fileSize);
}

// Takes the answer of the chunk counted..chunkEnd - 1; false when it stopped short (the file
// shrank or cannot be read), which ends the count until the file's size changes.
bool takeChunk(const CountChunkReply& chunk, FileOffset chunkEnd)
{
    LineCountState& count = viewer().lineCount;
    if (!chunk.complete) {
        count.stalledSize = viewer().document.fileSize;
        return false;
    }
    takeBackLoneCarriageReturn(chunk.startsWithLineFeed);
    count.lineEnds += chunk.lineEnds;
    count.lastEndsLine = chunk.lastEndsLine;
    count.loneCrAtEnd = chunk.loneCrAtEnd;
    count.counted = chunkEnd;
    recordCheckpoint();
    return true;
}

// Counts one chunk in the message loop; false when the read stopped short.
bool countChunk()
{
    const FileOffset counted = viewer().lineCount.counted;
    const FileOffset chunkEnd = chunkEndAfter(counted, ChunkBytes);
    const auto wanted = static_cast<size_t>(chunkEnd - counted);
    int next = NoByte;
    const size_t got = readBlockWithNext(counted, wanted, next);
    return takeChunk(countedChunk(blockBytes(), wanted, got, next, viewer().document.encoding),
                     chunkEnd);
}

// The count's scan on the pool, begun again from `counted` when it is not running (another
// scan took the pool, or none was begun for this count); false when it cannot run.
bool countScanRunning()
{
    LineCountChunks& c = viewer().lineCount.chunks;
    if (c.scan != 0 && scanRunning(c.scan))
        return true;
    c.scan = beginScan(viewer().document.file, runCountChunk, nullptr);
    c.posted = 0;
    c.taken = 0;
    c.postedTo = viewer().lineCount.counted;
    return c.scan != 0;
}

// The bytes of the pool's chunks: chunkBytes, in a UTF-16 file rounded down to whole code
// units (at least one), which still divides the checkpoints' spacing.
FileOffset pooledChunkBytes()
{
    const FileOffset bytes = viewer().lineCount.chunks.chunkBytes;
    return isUtf16(viewer().document.encoding) ? std::max<FileOffset>(bytes & ~FileOffset{1}, 2)
                                               : bytes;
}

// Keeps two chunks a worker posted ahead of the one taken next, up to the file's end.
void postCountAhead()
{
    LineCountChunks& c = viewer().lineCount.chunks;
    while (c.postedTo < viewer().document.fileSize && c.posted - c.taken < chunksAhead()) {
        const CountChunkJob chunk{c.postedTo, chunkEndAfter(c.postedTo, pooledChunkBytes()),
                                  viewer().document.encoding};
        const int32_t slot = postRecord(chunk, false);
        if (slot < 0)
            return;
        c.slots[c.posted % ScanSlots] = slot;
        c.ends[c.posted % ScanSlots] = chunk.end;
        c.postedTo = chunk.end;
        ++c.posted;
    }
}

// Ends the count's scan on the pool, when it still runs.
void endCountScan()
{
    LineCountChunks& c = viewer().lineCount.chunks;
    if (c.scan != 0 && scanRunning(c.scan))
        cancelScan();
    c.scan = 0;
}

// One slice of the count on the pool: the workers' answers taken in file order until the
// slice ends, the count reaches the end or a waiting jump's line; false when the pool cannot
// run the count, which the message loop then counts itself.
bool runPooledSlice(int64_t sliceEnd, bool jumpWaits)
{
    LineCountState& count = viewer().lineCount;
    LineCountChunks& c = count.chunks;
    if (!countScanRunning())
        return false;
    while (lineCountRunning()) {
        postCountAhead();
        if (c.taken == c.posted)
            return true; // the file's size changed under the count; the next slice sees it
        ScanReply answer{};
        const int64_t now = ticksNow();
        const int64_t wait = now < sliceEnd ? (sliceEnd - now) * 1000000 / ticksPerSecond() : 0;
        if (!takeScanReply(c.slots[c.taken % ScanSlots], answer, wait))
            return true;
        const auto chunk = recordOf<CountChunkReply>(answer);
        const FileOffset chunkEnd = c.ends[c.taken % ScanSlots];
        if (chunkEnd > viewer().document.fileSize) {
            // Measured shorter since the chunk was posted: the chunks are posted again.
            endCountScan();
            return true;
        }
        ++c.taken;
        if (!takeChunk(chunk, chunkEnd)) {
            endCountScan();
            return true;
        }
        if (jumpWaits && count.pendingLine - 1 < count.lineEnds)
            return true;
        if (ticksNow() >= sliceEnd)
            return true;
    }
    endCountScan();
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
    endCountScan(); // its chunks read the file shown before, or counts now wrong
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
    const bool pooled = s.lineCount.chunks.chunkBytes != 0 && runPooledSlice(sliceEnd, jumpWaits);
    for (int32_t reads = 0; !pooled && reads < SliceReads && ticksNow() < sliceEnd; ++reads) {
        if (!lineCountRunning() || !countChunk())
            break;
        if (jumpWaits && s.lineCount.pendingLine - 1 < s.lineCount.lineEnds)
            break;
    }
    landWaitingJump();
    askForRepaint(countedBefore);
}
