// A chunk of the find, read and scanned by one worker. Forward, a chunk whose origin is not
// known decides only past its first line end, and says whether a match starts before it, so
// the message loop can rescan that first line once the chunks before have given its origin.
// Backward, a chunk searches its first line's origin below itself, as the single scan does.
#include "search/find_chunks.h"

#include <algorithm>
#include <cstring>

#include "search/find_scan.h"
#include "search/scan_workers.h"
#include "search/utf16_chunks.h"
#include "state/line_ends.h"
#include "state/scan_records.h"

namespace
{

FindText textOf(const FindState& find, MatchScratch& scratch)
{
    return FindText{&find.matcher, find.anchor, find.partner, &scratch};
}

RowRule ruleOf(const FindState& find)
{
    return RowRule{find.rowBytes, find.fileEnd};
}

// The block from..to - 1 (at most capacity - 1 bytes) with the byte after it, which tells
// whether a CR that ends the block is lone; shortRead when fewer bytes came.
FindBlock readSpan(const FindState& find, FileOffset from, FileOffset to, ChunkRead read,
                   char* buffer, bool& shortRead)
{
    const auto wanted = static_cast<size_t>(to - from);
    const size_t got = read(from, buffer, wanted + (to < find.fileEnd ? 1 : 0));
    shortRead = got < wanted;
    if (got > wanted)
        return FindBlock{buffer, from, wanted, static_cast<unsigned char>(buffer[wanted])};
    return FindBlock{buffer, from, got, NoByte};
}

// The byte at offset of the block, its byte after or NoByte past them.
int byteOf(const FindBlock& block, FileOffset offset)
{
    const auto index = static_cast<size_t>(offset - block.start);
    if (index < block.length)
        return static_cast<unsigned char>(block.bytes[index]);
    return index == block.length ? block.after : NoByte;
}

// The first offset in from..to at which a line starts, or NoLineStart: the byte before it
// (in the look-back for `from`) ends a line, by the one rule of line ends.
constexpr FileOffset NoLineStart = ~FileOffset{0};
FileOffset firstLineStart(const FindBlock& block, FileOffset from, FileOffset to)
{
    for (FileOffset at = from > block.start ? from : block.start + 1; at <= to; ++at)
        if (startsLine(byteOf(block, at - 1), byteOf(block, at)))
            return at;
    return NoLineStart;
}

// The origin at `to` of a line whose origin at `from` is known: the last line start in
// from + 1..to, walking down from `to` (a line end lies within a row or two of it).
FileOffset originAt(const FindBlock& block, FileOffset from, FileOffset fromOrigin, FileOffset to)
{
    for (FileOffset at = to; at > from; --at)
        if (startsLine(byteOf(block, at - 1), byteOf(block, at)))
            return at;
    return fromOrigin;
}

// Where a chunk's block starts: a row's bytes before the chunk, for the row that holds its
// first candidates.
FileOffset blockStartOf(const FindState& find, FileOffset chunkStart)
{
    const auto back = static_cast<FileOffset>(find.rowBytes);
    return chunkStart > back ? chunkStart - back : 0;
}

FindChunkReply forwardChunk(const FindState& find, const FindChunkJob& job, MatchScratch& scratch,
                            ChunkRead read, char* buffer)
{
    FindChunkReply reply{};
    const FileOffset blockEnd =
        std::min(job.end + static_cast<FileOffset>(find.matcher.longestMatch) - 1, find.fileEnd);
    const FindBlock block =
        readSpan(find, blockStartOf(find, job.start), blockEnd, read, buffer, reply.shortRead);
    const FileOffset got = block.start + block.length;
    ForwardCursor cursor{job.start, job.origin, find.startOffset};
    FileOffset scanStart = job.start;
    if (!job.originKnown) {
        const FileOffset lineStart = firstLineStart(block, job.start, std::min(job.end, got));
        reply.settled = lineStart == NoLineStart ? job.end : lineStart;
        reply.undecided =
            matchStartsWithin(textOf(find, scratch), block, ruleOf(find), job.start, reply.settled);
        if (lineStart == NoLineStart)
            return reply;
        cursor.next = reply.settled;
        cursor.origin = reply.settled;
        scanStart = reply.settled;
    }
    const FileOffset scanOrigin = cursor.origin;
    const ScanResult result = scanForward(textOf(find, scratch), block, ruleOf(find), cursor);
    reply.found = result.outcome == ScanOutcome::Found;
    reply.rowStart = result.rowStart;
    reply.hit = result.hit;
    reply.originFound = true;
    // Near the file's end a scan may decide candidates past the chunk (the shortest match
    // decides there), and its origin is then that of a later line; the next chunk needs the
    // origin at this one's end.
    reply.origin =
        cursor.next > job.end ? originAt(block, scanStart, scanOrigin, job.end) : cursor.origin;
    return reply;
}

// The origin search below seekFrom, a buffer at a time; false when the file ended short.
bool seekChunkOrigin(const FindState& find, BackwardCursor& cursor, ChunkRead read, char* buffer,
                     size_t capacity)
{
    for (;;) {
        const FileOffset end = cursor.seekFrom;
        const FileOffset start = end > capacity - 1 ? end - (capacity - 1) : 0;
        bool shortRead = false;
        const FindBlock block = readSpan(find, start, end, read, buffer, shortRead);
        if (shortRead)
            return false;
        if (seekOrigin(block, cursor))
            return true;
    }
}

FindChunkReply backwardChunk(const FindState& find, const FindChunkJob& job, MatchScratch& scratch,
                             ChunkRead read, char* buffer, size_t capacity)
{
    FindChunkReply reply{};
    BackwardCursor cursor{find.startOffset, job.end, false, 0, 0, 0, 0, false, 0};
    const FileOffset start = blockStartOf(find, job.start);
    while (cursor.below > job.start) {
        const FileOffset end = std::min(
            cursor.below - 1 + static_cast<FileOffset>(find.matcher.longestMatch), find.fileEnd);
        const FindBlock block = readSpan(find, start, end, read, buffer, reply.shortRead);
        if (reply.shortRead)
            return reply;
        const ScanResult result = scanBackward(textOf(find, scratch), block, ruleOf(find), cursor);
        if (result.outcome == ScanOutcome::Found) {
            reply.found = true;
            reply.rowStart = result.rowStart;
            reply.hit = result.hit;
            return reply;
        }
        if (result.outcome == ScanOutcome::NeedOrigin &&
            !seekChunkOrigin(find, cursor, read, buffer, capacity)) {
            reply.shortRead = true;
            return reply;
        }
    }
    return reply;
}

} // namespace

FileOffset chunkBytesMost(const FindState& find, size_t capacity)
{
    if (isUtf16(find.encoding))
        return static_cast<FileOffset>(capacity - utf16ChunkMargins(find)) / 2 * 2;
    const auto margins =
        static_cast<size_t>(find.rowBytes) + static_cast<size_t>(find.matcher.longestMatch) + 1;
    return static_cast<FileOffset>(capacity - margins);
}

FindChunkReply findInChunk(const FindState& find, const FindChunkJob& job, MatchScratch& scratch,
                           ChunkRead read, char* buffer, size_t capacity)
{
    if (isUtf16(find.encoding))
        return findInUtf16Chunk(find, job, scratch, ChunkBuffer{read, buffer, capacity});
    if (find.direction == FindDirection::Forward)
        return forwardChunk(find, job, scratch, read, buffer);
    return backwardChunk(find, job, scratch, read, buffer, capacity);
}

void runFindChunk(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                  ScanReply& reply)
{
    const auto chunk = recordOf<FindChunkJob>(job);
    const FindChunkReply answer =
        findInChunk(*static_cast<const FindState*>(context), chunk, workerScratch(worker),
                    readScanFile, buffer, ScanBufferBytes);
    replyWith(answer, reply);
}
