// The skip's chunks: a worker reads a chunk with a byte before it and a tail after it, walks
// the rows from its first line start up to the first line start after it with the one row
// rule (filter_scan.h) and says which of them the view keeps; the message loop takes the
// answers in the goal's order and moves the gathering's scan over the chunks that keep none.
#include "search/filter_skip.h"

#include <algorithm>

#include "search/block_line_starts.h"
#include "search/filter_scan.h"
#include "search/matcher.h"
#include "search/matching.h"
#include "search/scan_workers.h"
#include "state/ticks.h"

namespace
{

constexpr int64_t WaitMostMicroseconds = 1000;
constexpr int32_t KeptRowsMost = 64; // kept rows a worker takes from one walk of rows

// Past a chunk: the rest of the line that crosses its end (at least two rows and a line end)
// and the next line start.
constexpr FileOffset DefaultTailBytes = 2 * ScanMarginBytes;
static_assert(2 * RowBytes + 3 < DefaultTailBytes, "a chunk's last rows fit its tail");

FilterSkip& skip()
{
    return viewer().filter.skip;
}

FilterSkipJob jobOf(int64_t index)
{
    const FilterSkip& k = skip();
    const FileOffset step = static_cast<FileOffset>(index) * k.chunkBytes;
    const FileOffset tail = k.tailBytes > 0 ? k.tailBytes : DefaultTailBytes;
    if (k.backward) {
        const FileOffset end = k.pool.from - step;
        return FilterSkipJob{end > k.chunkBytes ? end - k.chunkBytes : 0, end,
                             std::min(end + tail, k.rule.fileEnd), k.pool.from};
    }
    const FileOffset start = k.pool.from + step;
    const FileOffset end = std::min(start + k.chunkBytes, k.rule.fileEnd);
    return FilterSkipJob{start, end, std::min(end + tail, k.rule.fileEnd), k.rule.fileEnd};
}

// Begins the skip's scan from scanAt, forward or upwards; false when the pool cannot take it.
bool beginSkip(bool backward)
{
    const ViewerState& s = viewer();
    const FilterState& f = s.filter;
    FilterSkip& k = skip();
    // The workers of the scan before may still read this record: none may be left on it.
    cancelScan();
    settleScan();
    // The skip runs with a search text only: no view keeps every row.
    k.rule = PooledRowRule{.matcher = searchMatcher(),
                           .rowBytes = f.rowBytes,
                           .fileEnd = f.fileEnd,
                           .keepMatching = f.view != FilterView::Opposite,
                           .keepAll = false,
                           .anchor = f.anchor,
                           .partner = f.partner,
                           .encoding = s.document.encoding};
    k.backward = backward;
    k.pool.from = std::min(f.scanAt, k.rule.fileEnd);
    const FileOffset span = backward ? k.pool.from : k.rule.fileEnd - k.pool.from;
    k.pool.count = static_cast<int64_t>((span + k.chunkBytes - 1) / k.chunkBytes);
    k.pool.posted = 0;
    k.pool.taken = 0;
    k.waiting = false;
    k.pool.scan = beginScan(s.document.file, runFilterSkipChunk, &k);
    return k.pool.scan != 0;
}

// Whether the skip's chunks run for this goal: begun again from scanAt when another scan took
// the pool, or not begun yet; false once every chunk was taken or the pool cannot take them.
bool skipRunning(bool backward)
{
    const FilterSkip& k = skip();
    if (k.pool.scan != 0 && scanRunning(k.pool.scan))
        return true;
    if (k.pool.scan != 0 && k.pool.taken >= k.pool.count)
        return false;
    return beginSkip(backward);
}

// Takes the next answer into skip().answer, posting the chunks ahead; false with the step to
// take instead: Waiting for it, or Scan once every chunk was taken.
bool takeAnswer(int64_t sliceEnd, FilterSkipStep& instead)
{
    FilterSkip& k = skip();
    postChunksAhead(k.pool, jobOf);
    instead = FilterSkipStep::Scan;
    if (k.pool.taken >= k.pool.count)
        return false;
    instead = FilterSkipStep::Waiting;
    if (ticksNow() >= sliceEnd)
        return false;
    ScanReply reply{};
    if (!takeScanReply(k.pool.slots[k.pool.taken % ScanSlots], reply, WaitMostMicroseconds))
        return false;
    ++k.pool.taken;
    k.answer = recordOf<FilterSkipReply>(reply);
    k.waiting = true;
    return true;
}

// The file shrank under a chunk: the goal's own scan meets the new end or start itself.
void goAlone()
{
    endFilterSkip();
    skip().alone = true;
}

// Moves the forward scan to a row start the skip found past it, no row before it kept.
void moveScanTo(FileOffset rowStart)
{
    FilterState& f = viewer().filter;
    if (rowStart > f.scanAt)
        f.scanAt = f.afterLast = rowStart;
}

// Walks the chunk's rows from answer.firstLine up to `below` and writes what it found.
void walkRows(const FilterRule& rule, const FindBlock& block, FileOffset below,
              FilterSkipReply& answer)
{
    FileOffset kept[KeptRowsMost];
    for (FileOffset at = answer.firstLine;;) {
        const FilterScan scan = scanFilterRows(rule, block, at, below, kept, KeptRowsMost);
        if (scan.kept > 0) {
            if (!answer.keptFound)
                answer.firstKept = kept[0];
            answer.keptFound = true;
            answer.lastKept = kept[scan.kept - 1];
        }
        // Rows go on where a skip past `below` landed, a row start.
        if (scan.finished) {
            answer.walkedTo = std::max(scan.next, scan.resume);
            return;
        }
        answer.walkedTo = scan.next;
        if (scan.kept < KeptRowsMost)
            return; // a row the block cannot end: a long line goes on past the tail
        at = scan.next;
    }
}

} // namespace

bool filterSkipUsable()
{
    const ViewerState& s = viewer();
    const FilterState& f = s.filter;
    if (f.skip.chunkBytes == 0 || f.skip.alone || f.view == FilterView::Off ||
        searchLength() == 0 || !f.anchorChosen)
        return false;
    if (f.goal == FilterGoal::Up)
        return f.upPhase == FilterUpPhase::Seek;
    return (f.goal == FilterGoal::Fill || f.goal == FilterGoal::Down) && !f.originNeeded;
}

FilterSkipStep skipFilterScan(int64_t sliceEnd)
{
    const FilterState& f = viewer().filter;
    FilterSkip& k = skip();
    if (!skipRunning(false))
        return FilterSkipStep::Scan;
    for (;;) {
        FilterSkipStep instead{};
        if (!k.waiting && !takeAnswer(sliceEnd, instead))
            return instead;
        const FilterSkipReply& a = k.answer;
        if (a.shortRead) {
            goAlone();
            return FilterSkipStep::Scan;
        }
        if (!a.noLineStart && f.scanAt < a.firstLine)
            return FilterSkipStep::Scan; // the scan's own rows reach the chunk's first
        k.waiting = false;
        if (a.noLineStart)
            continue; // its rows are the chunk's where their line starts
        // No row kept from scanAt on: on past the rows walked (nothing, once scanAt passed them).
        if (!a.keptFound || a.lastKept < f.scanAt) {
            moveScanTo(a.walkedTo);
            continue;
        }
        moveScanTo(a.firstKept);
        return FilterSkipStep::Scan;
    }
}

FilterSkipStep skipFilterUp(int64_t sliceEnd, FileOffset& regionFrom)
{
    FilterState& f = viewer().filter;
    FilterSkip& k = skip();
    if (!skipRunning(true))
        return FilterSkipStep::Scan;
    for (;;) {
        FilterSkipStep instead{};
        if (!k.waiting && !takeAnswer(sliceEnd, instead))
            return instead;
        const FilterSkipReply a = k.answer;
        k.waiting = false;
        if (a.shortRead) {
            goAlone();
            return FilterSkipStep::Scan;
        }
        if (a.noLineStart || a.firstLine >= f.scanAt)
            continue; // its rows are another chunk's, or a region has passed them
        const bool keptAbove = a.keptFound && a.firstKept < f.scanAt;
        if (!keptAbove && a.walkedTo >= f.scanAt) {
            f.scanAt = a.firstLine;
            if (f.scanAt == 0)
                return FilterSkipStep::Scan; // the seek meets the file's start
            continue;
        }
        regionFrom = a.firstLine;
        return FilterSkipStep::Region;
    }
}

void endFilterSkip()
{
    FilterSkip& k = skip();
    if (k.pool.scan != 0 && scanRunning(k.pool.scan))
        cancelScan();
    k.pool.scan = 0;
    k.waiting = false;
    k.alone = false;
}

void runFilterSkipChunk(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                        ScanReply& reply)
{
    const auto& k = *static_cast<const FilterSkip*>(context);
    const auto chunk = recordOf<FilterSkipJob>(job);
    // A byte before the chunk (a line may start at its first byte), the rest of the line that
    // crosses its end with the next line start, and the byte after them.
    const FileOffset start = chunk.start > 0 ? chunk.start - 1 : 0;
    // Rows the buffer cannot hold are undecided, the gathering's own.
    const FileOffset end = std::min(chunk.readEnd, start + ScanBufferBytes - 1);
    const auto wanted = static_cast<size_t>(end - start);
    const size_t got = readScanFile(start, buffer, wanted + (end < k.rule.fileEnd ? 1 : 0));
    FilterSkipReply answer{};
    answer.shortRead = got < wanted;
    if (!answer.shortRead) {
        const int after = got > wanted ? static_cast<unsigned char>(buffer[wanted]) : NoByte;
        const FindBlock block{buffer, start, wanted, after};
        answer.firstLine = firstLineStartIn(block, chunk.start, chunk.end, k.rule.encoding);
        answer.noLineStart = answer.firstLine >= chunk.end;
        if (!answer.noLineStart) {
            const FilterRule rule = workerRowRule(k.rule, worker);
            // The next chunk's rows begin at its first line start; without one in the tail
            // the walk stops where the block cannot end a row.
            const FileOffset next = firstLineStartIn(block, chunk.end, end, k.rule.encoding);
            walkRows(rule, block, std::min(next, chunk.limit), answer);
        }
    }
    replyWith(answer, reply);
}
