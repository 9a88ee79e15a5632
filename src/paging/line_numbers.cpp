// Line lookups: from the nearest known point, forward or backward to the offset, counting the
// bytes between in block reads; a line's start from the last checkpoint before it.
#include "paging/line_numbers.h"

#include <algorithm>

#include "paging/block_reads.h"
#include "paging/line_count.h"

namespace
{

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
        const size_t got = readBlockAt(from, wanted);
        if (got < wanted)
            return false;
        ends += countLineEnds(blockBytes(), got);
        from += got;
    }
    return true;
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
    const LineCountState& count = viewer().lineCount;
    if (line == 0 || count.checkpointCount == 0)
        return false;
    const uint64_t wanted = line - 1;
    if (wanted == 0) {
        start = 0;
        return true;
    }
    if (wanted > count.lineEnds)
        return false;
    // The last checkpoint with fewer line ends before it than wanted: the line end sought
    // lies after it and before the next one.
    int32_t k = count.checkpointCount - 1;
    while (k > 0 && count.checkpoints[k].lineEnds >= wanted)
        --k;
    FileOffset from = count.checkpoints[k].offset;
    uint64_t left = wanted - count.checkpoints[k].lineEnds;
    while (from < count.counted) {
        const auto length =
            static_cast<size_t>(std::min<FileOffset>(count.counted - from, BlockBytes));
        if (readBlockAt(from, length) < length)
            return false;
        uint64_t passed = 0;
        const size_t after = afterLineEnds(blockBytes(), length, left, passed);
        if (passed == left) {
            start = from + after;
            return true;
        }
        left -= passed;
        from += length;
    }
    return false;
}

void updateShownLines()
{
    ViewerState& s = viewer();
    LineCountState& count = s.lineCount;
    updateLine(s.page.pageStart, count.pageLine, count.pageLineAt);
    const int32_t row = s.layout.cursorRow;
    const bool cursorShown = row >= 0 && row < s.layout.rowCount && row < MaxRows &&
                             s.page.rowLength[row] != 0;
    if (cursorShown)
        updateLine(s.page.rowStart[row], count.cursorLine, count.cursorLineAt);
    else
        count.cursorLine = 0;
}
