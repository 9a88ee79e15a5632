// The skip's chunks: a worker reads a chunk with a byte before it and the tail of a match
// after it, finds where the first match starts and the last line start before that; the
// message loop takes the answers in file order and moves the gathering's scan over them.
#include "search/filter_skip.h"

#include <algorithm>
#include <cstring>

#include "search/find_scan.h"
#include "search/matcher.h"
#include "search/matching.h"
#include "search/scan_workers.h"
#include "state/line_ends.h"
#include "state/ticks.h"

namespace
{

constexpr int64_t WaitMostMicroseconds = 1000;

FilterSkip& skip()
{
    return viewer().filter.skip;
}

int byteOf(const FindBlock& block, FileOffset offset)
{
    const auto index = static_cast<size_t>(offset - block.start);
    if (index < block.length)
        return static_cast<unsigned char>(block.bytes[index]);
    return index == block.length ? block.after : NoByte;
}

// The last line start in from..last (the block holds the byte before from): after the last
// LF or CR before it that ends a line (a CR before an LF does not), or the file's start.
bool lastLineStart(const FindBlock& block, FileOffset from, FileOffset last, FileOffset& lineStart)
{
    const FileOffset low = from > block.start ? from - 1 : block.start;
    for (FileOffset end = last; end > low; --end) {
        const int b = byteOf(block, end - 1);
        if ((b == '\n' || b == '\r') && startsLine(b, byteOf(block, end))) {
            lineStart = end;
            return true;
        }
    }
    lineStart = 0;
    return from == 0;
}

FilterSkipJob jobOf(int64_t index)
{
    const FilterSkip& k = skip();
    const FileOffset start = k.pool.from + static_cast<FileOffset>(index) * k.chunkBytes;
    return FilterSkipJob{start, std::min(start + k.chunkBytes, k.fileEnd)};
}

// Begins the skip's scan at scanAt; false when the pool cannot take it.
bool beginSkip()
{
    const FilterState& f = viewer().filter;
    FilterSkip& k = skip();
    // The workers of the scan before may still read this record: none may be left on it.
    cancelScan();
    settleScan();
    k.matcher = searchMatcher();
    k.anchor = f.anchor;
    k.partner = f.partner;
    k.pool.from = f.scanAt;
    k.fileEnd = f.fileEnd;
    k.pool.count =
        static_cast<int64_t>((k.fileEnd - k.pool.from + k.chunkBytes - 1) / k.chunkBytes);
    k.pool.posted = 0;
    k.pool.taken = 0;
    k.scannedTo = k.pool.from;
    k.pool.scan = beginScan(viewer().document.file, runFilterSkipChunk, &k);
    return k.pool.scan != 0;
}

// Moves the gathering's scan to a line start the skip found past it.
void moveScanTo(FileOffset lineStart)
{
    FilterState& f = viewer().filter;
    if (lineStart > f.scanAt)
        f.scanAt = f.afterLast = lineStart;
}

} // namespace

bool filterSkipUsable()
{
    const ViewerState& s = viewer();
    const FilterState& f = s.filter;
    return f.skip.chunkBytes != 0 && !isUtf16(s.document.encoding) &&
           f.view == FilterView::Matching && searchLength() > 0 && f.anchorChosen &&
           f.anchor >= 0 && !f.originNeeded &&
           (f.goal == FilterGoal::Fill || f.goal == FilterGoal::Down);
}

FilterSkipStep skipFilterScan(int64_t sliceEnd)
{
    FilterState& f = viewer().filter;
    FilterSkip& k = skip();
    if (f.scanAt < k.scannedTo)
        return FilterSkipStep::Scan;
    if (k.pool.scan == 0 || !scanRunning(k.pool.scan)) {
        if (k.pool.scan != 0 && k.pool.taken >= k.pool.count)
            return FilterSkipStep::Scan; // every chunk taken: the rest is the scan's own
        if (!beginSkip())
            return FilterSkipStep::Scan;
    }
    for (;;) {
        postChunksAhead(k.pool, jobOf);
        if (k.pool.taken >= k.pool.count || f.scanAt < k.scannedTo)
            return FilterSkipStep::Scan;
        if (ticksNow() >= sliceEnd)
            return FilterSkipStep::Waiting;
        ScanReply answer{};
        if (!takeScanReply(k.pool.slots[k.pool.taken % ScanSlots], answer, WaitMostMicroseconds))
            return FilterSkipStep::Waiting;
        const auto reply = recordOf<FilterSkipReply>(answer);
        const FilterSkipJob chunk = jobOf(k.pool.taken);
        ++k.pool.taken;
        if (chunk.end <= f.scanAt)
            continue; // the gathering's own scan has passed it
        if (reply.shortRead) {
            endFilterSkip();
            k.scannedTo = k.fileEnd; // the scan meets the file's new end itself
            return FilterSkipStep::Scan;
        }
        if (reply.lineStartFound)
            moveScanTo(reply.lineStart);
        if (reply.matchFound) {
            k.scannedTo = chunk.end;
            return FilterSkipStep::Scan;
        }
    }
}

void endFilterSkip()
{
    FilterSkip& k = skip();
    if (k.pool.scan != 0 && scanRunning(k.pool.scan))
        cancelScan();
    k.pool.scan = 0;
}

void runFilterSkipChunk(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                        ScanReply& reply)
{
    const auto& k = *static_cast<const FilterSkip*>(context);
    const auto chunk = recordOf<FilterSkipJob>(job);
    // A byte before the chunk (a line may start at its first byte), the bytes a match that
    // starts in it may take, and the byte after them.
    const FileOffset start = chunk.start > 0 ? chunk.start - 1 : 0;
    const FileOffset end =
        std::min(chunk.end + static_cast<FileOffset>(k.matcher.longestMatch) - 1, k.fileEnd);
    const auto wanted = static_cast<size_t>(end - start);
    const size_t got = readScanFile(start, buffer, wanted + (end < k.fileEnd ? 1 : 0));
    FilterSkipReply answer{};
    answer.shortRead = got < wanted;
    if (!answer.shortRead) {
        const int after = got > wanted ? static_cast<unsigned char>(buffer[wanted]) : NoByte;
        const FindBlock block{buffer, start, wanted, after};
        const FindText text{&k.matcher, k.anchor, k.partner, &workerScratch(worker)};
        const FileOffset match =
            firstMatchStart(text, block, RowRule{0, k.fileEnd}, chunk.start, chunk.end);
        answer.matchFound = match != NoMatchStart;
        const FileOffset last = std::min(answer.matchFound ? match : chunk.end, k.fileEnd - 1);
        answer.lineStartFound = lastLineStart(block, chunk.start, last, answer.lineStart);
    }
    replyWith(answer, reply);
}
