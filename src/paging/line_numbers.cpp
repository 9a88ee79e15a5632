// Line lookups: from the nearest known point, forward or backward to the offset, counting the
// bytes between in block reads; a line's start from the last checkpoint before it.
#include "paging/line_numbers.h"

#include <algorithm>

#include "paging/block_reads.h"
#include "paging/line_count.h"
#include "paging/line_counting.h"
#include "state/line_ends.h"

namespace
{

// A line start's scan reads this much at a time: the line end sought is often near.
constexpr FileOffset ScanBytes = FileOffset{64} << 10;

FileOffset distance(FileOffset a, FileOffset b)
{
    return a > b ? a - b : b - a;
}

// The known point nearest to offset: the checkpoints on both sides, the count's end and the
// last lookup.
LineCheckpoint nearestKnown(FileOffset offset)
{
    const LineCountState& count = viewer().lineCount;
    const auto below = static_cast<int32_t>(
        std::min<FileOffset>(offset / count.spacing, widen(count.checkpointCount - 1)));
    LineCheckpoint best = count.checkpoints[below];
    const auto consider = [&](const LineCheckpoint& point) {
        if (distance(point.offset, offset) < distance(best.offset, offset))
            best = point;
    };
    if (below + 1 < count.checkpointCount)
        consider(count.checkpoints[below + 1]);
    consider(LineCheckpoint{count.counted, count.lineEnds});
    if (count.recentKnown && count.recent.offset <= count.counted)
        consider(count.recent);
    return best;
}

// The line ends in from..to - 1, in block reads; false when a read stops short.
bool countBetween(FileOffset from, FileOffset to, uint64_t& ends)
{
    ends = 0;
    while (from < to) {
        const auto wanted = static_cast<size_t>(std::min<FileOffset>(to - from, BlockBytes));
        int next = NoByte;
        const size_t got = readBlockWithNext(from, wanted, next);
        if (got < wanted)
            return false;
        ends += countLineEnds(blockBytes(), got, next, viewer().document.encoding);
        from += got;
    }
    return true;
}

// Where the left-th line end after from (before to) ends; false when a read stops short or
// the bytes hold fewer.
bool scanForward(FileOffset from, uint64_t left, FileOffset to, FileOffset& start)
{
    while (from < to) {
        const auto length = static_cast<size_t>(std::min<FileOffset>(to - from, ScanBytes));
        int next = NoByte;
        if (readBlockWithNext(from, length, next) < length)
            return false;
        uint64_t passed = 0;
        const size_t after =
            afterLineEnds(blockBytes(), length, next, left, passed, viewer().document.encoding);
        if (passed == left) {
            start = from + after;
            return true;
        }
        left -= passed;
        from += length;
    }
    return false;
}

// Where the left-th line end before end (after floor), counted back from end, ends.
bool scanBackward(FileOffset end, uint64_t left, FileOffset floor, FileOffset& start)
{
    while (end > floor) {
        const FileOffset from = end - std::min<FileOffset>(end - floor, ScanBytes);
        const auto length = static_cast<size_t>(end - from);
        int next = NoByte;
        if (readBlockWithNext(from, length, next) < length)
            return false;
        uint64_t passed = 0;
        const size_t after =
            beforeLineEnds(blockBytes(), length, next, left, passed, viewer().document.encoding);
        if (passed == left) {
            start = from + after;
            return true;
        }
        left -= passed;
        end = from;
    }
    return false;
}

// The line number of offset, 0 when not counted that far; a number already worked out for
// the same offset is kept, so a paint of an unchanged page reads nothing.
void updateLine(FileOffset offset, uint64_t& line, FileOffset& at)
{
    if (line != 0 && at == offset)
        return;
    uint64_t ends = 0;
    line = lineEndsBefore(offset, ends) ? ends + 1 : 0;
    at = offset;
}

} // namespace

bool lineEndsBefore(FileOffset offset, uint64_t& ends)
{
    LineCountState& count = viewer().lineCount;
    if (offset > count.counted || count.checkpointCount == 0)
        return false;
    const LineCheckpoint known = nearestKnown(offset);
    uint64_t between = 0;
    const bool after = known.offset <= offset;
    if (!countBetween(after ? known.offset : offset, after ? offset : known.offset, between))
        return false;
    ends = after ? known.lineEnds + between : known.lineEnds - between;
    count.recent = LineCheckpoint{offset, ends};
    count.recentKnown = true;
    return true;
}

bool lineStartOf(uint64_t line, FileOffset& start)
{
    LineCountState& count = viewer().lineCount;
    if (line == 0 || count.checkpointCount == 0)
        return false;
    const uint64_t wanted = line - 1;
    if (wanted == 0) {
        start = 0;
        return true;
    }
    if (wanted > count.lineEnds)
        return false;
    // The known points on either side of the line end sought, the last lookup's included:
    // fewer line ends than wanted before `below`, at least as many before `above`.
    int32_t k = count.checkpointCount - 1;
    while (k > 0 && count.checkpoints[k].lineEnds >= wanted)
        --k;
    LineCheckpoint below = count.checkpoints[k];
    LineCheckpoint above = k + 1 < count.checkpointCount
                               ? count.checkpoints[k + 1]
                               : LineCheckpoint{count.counted, count.lineEnds};
    if (count.recentKnown && count.recent.offset <= count.counted) {
        if (count.recent.lineEnds < wanted && count.recent.offset > below.offset)
            below = count.recent;
        if (count.recent.lineEnds >= wanted && count.recent.offset < above.offset)
            above = count.recent;
    }
    const bool fromAbove = above.lineEnds - wanted < wanted - below.lineEnds;
    const bool found =
        fromAbove ? scanBackward(above.offset, above.lineEnds - wanted + 1, below.offset, start)
                  : scanForward(below.offset, wanted - below.lineEnds, above.offset, start);
    if (found) {
        count.recent = LineCheckpoint{start, wanted};
        count.recentKnown = true;
    }
    return found;
}

void updateShownLines()
{
    markLineNumbersPainted();
    ViewerState& s = viewer();
    LineCountState& count = s.lineCount;
    updateLine(s.page.pageStart, count.pageLine, count.pageLineAt);
    const int32_t row = s.layout.cursorRow;
    const bool cursorShown =
        row >= 0 && row < s.layout.rowCount && row < MaxRows && s.page.rowLength[row] != 0;
    if (cursorShown)
        updateLine(s.page.rowStart[row], count.cursorLine, count.cursorLineAt);
    else
        count.cursorLine = 0;
}
