// The chunked find's side in the message loop. Chunk k covers chunkBytes of the range from
// the find's start, upward forward and downward backward. A forward chunk knows its origin
// only when it is the first; the origin is carried from chunk to chunk as they are taken, and
// a chunk whose first line holds a match is rescanned with it, ahead of every other job.
#include "search/find_chunked.h"

#include <algorithm>
#include <cstring>

#include "search/find_chunks.h"
#include "state/scan_records.h"
#include "state/ticks.h"

namespace
{

constexpr int64_t WaitMostMicroseconds = 1000; // one wait for an answer, within the slice

FindChunks& chunks()
{
    return viewer().find.chunks;
}

// Backward chunks end at the last candidate the find may take: a row that starts before the
// page may reach rowBytes - 1 bytes into it. In a UTF-16 file a chunk's rows are those that
// start in it, so they end at the page.
FileOffset backwardTop()
{
    const FindState& find = viewer().find;
    if (isUtf16(find.encoding))
        return find.startOffset;
    return std::min(find.startOffset + static_cast<FileOffset>(find.rowBytes), find.fileEnd);
}

FindChunkJob jobOf(int64_t index)
{
    const FindState& find = viewer().find;
    const FileOffset size = find.chunks.chunkBytes;
    const auto passed = static_cast<FileOffset>(index) * size;
    if (find.direction == FindDirection::Forward) {
        const FileOffset start = find.startOffset + passed;
        return FindChunkJob{start, std::min(start + size, find.fileEnd), find.startOffset,
                            index == 0};
    }
    const FileOffset end = backwardTop() - passed;
    return FindChunkJob{end > size ? end - size : 0, end, 0, false};
}

int64_t chunkCount()
{
    const FindState& find = viewer().find;
    const FileOffset range =
        find.direction == FindDirection::Forward ? find.fileEnd - find.startOffset : backwardTop();
    const FileOffset size = find.chunks.chunkBytes;
    return static_cast<int64_t>((range + size - 1) / size);
}

// Keeps two chunks a worker posted ahead of the one taken next.
void postAhead()
{
    postChunksAhead(chunks().pool, jobOf);
}

// Moves the progress cursors to the start of the next chunk to take.
void showTaken()
{
    FindState& find = viewer().find;
    const FindChunkJob next = jobOf(find.chunks.pool.taken);
    if (find.direction == FindDirection::Forward)
        find.forward.next = std::min(next.start, find.fileEnd);
    else
        find.backward.below = find.chunks.pool.taken < find.chunks.pool.count ? next.end : 0;
}

FindStep foundOrDone(const FindChunkReply& reply, ScanResult& result)
{
    if (reply.found) {
        result = ScanResult{ScanOutcome::Found, reply.rowStart, reply.hit};
        return FindStep::Found;
    }
    return reply.shortRead ? FindStep::Done : FindStep::Going;
}

// A chunk decided whole: its hit, or the next chunk with the origin carried on.
FindStep settle(const FindChunkReply& reply, ScanResult& result)
{
    const FindStep step = foundOrDone(reply, result);
    if (step != FindStep::Going)
        return step;
    FindChunks& c = chunks();
    if (reply.originFound)
        c.origin = reply.origin;
    ++c.pool.taken;
    showTaken();
    return FindStep::Going;
}

FindStep takeForward(const FindChunkReply& reply, ScanResult& result)
{
    FindChunks& c = chunks();
    if (!reply.undecided)
        return settle(reply, result);
    const FindChunkJob own = jobOf(c.pool.taken);
    c.rescanSlot = postRecord(FindChunkJob{own.start, reply.settled, c.origin, true}, true);
    c.waiting = reply;
    // Every slot taken cannot happen (one is kept for the rescan); the find then ends.
    return c.rescanSlot < 0 ? FindStep::Done : FindStep::Going;
}

// The rescan of a chunk's first line, then the rest of the chunk as its own answer said.
FindStep takeRescan(const FindChunkReply& rescan, ScanResult& result)
{
    FindChunks& c = chunks();
    c.rescanSlot = -1;
    const FindStep step = foundOrDone(rescan, result);
    if (step != FindStep::Going)
        return step;
    FindChunkReply rest = c.waiting;
    if (!rest.originFound) {
        rest.originFound = rescan.originFound;
        rest.origin = rescan.origin;
    }
    return settle(rest, result);
}

// Microseconds to wait for an answer: at most WaitMostMicroseconds, never past sliceEnd.
int64_t waitBefore(int64_t sliceEnd)
{
    const int64_t left = (sliceEnd - ticksNow()) * 1000000 / ticksPerSecond();
    return std::clamp<int64_t>(left, 0, WaitMostMicroseconds);
}

} // namespace

bool beginChunkedFind()
{
    FindState& find = viewer().find;
    FindChunks& c = find.chunks;
    c.running = false;
    if (c.chunkBytes == 0)
        return false;
    c.chunkBytes = std::min(c.chunkBytes, chunkBytesMost(find, ScanBufferBytes));
    // A UTF-16 file's chunks start and end on code units.
    if (isUtf16(find.encoding))
        c.chunkBytes = std::max<FileOffset>(c.chunkBytes / 2 * 2, 2);
    c.pool.scan = beginScan(viewer().document.file, runFindChunk, &find);
    if (c.pool.scan == 0)
        return false;
    c.running = true;
    c.pool.count = chunkCount();
    c.pool.posted = 0;
    c.pool.taken = 0;
    c.origin = find.startOffset;
    c.rescanSlot = -1;
    postAhead();
    return true;
}

FindStep runChunkedSlice(int64_t sliceEnd, ScanResult& result)
{
    FindChunks& c = chunks();
    const bool forward = viewer().find.direction == FindDirection::Forward;
    for (;;) {
        postAhead();
        if (c.pool.taken >= c.pool.count)
            return FindStep::Done;
        const bool rescanning = c.rescanSlot >= 0;
        const int32_t slot = rescanning ? c.rescanSlot : c.pool.slots[c.pool.taken % ScanSlots];
        ScanReply answer{};
        if (!takeScanReply(slot, answer, waitBefore(sliceEnd))) {
            if (ticksNow() >= sliceEnd)
                return FindStep::Going;
            continue;
        }
        const auto reply = recordOf<FindChunkReply>(answer);
        FindStep step = FindStep::Going;
        if (rescanning)
            step = takeRescan(reply, result);
        else if (forward)
            step = takeForward(reply, result);
        else
            step = settle(reply, result);
        if (step != FindStep::Going)
            return step;
    }
}

void endChunkedFind()
{
    FindChunks& c = chunks();
    if (!c.running)
        return;
    c.running = false;
    cancelScan();
}
