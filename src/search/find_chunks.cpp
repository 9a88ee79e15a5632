// A chunk of the find, read and scanned by one worker. Forward, a chunk whose origin is not
// known decides only past its first line feed, and says whether a match starts before it, so
// the message loop can rescan that first line once the chunks before have given its origin.
// Backward, a chunk searches its first line's origin below itself, as the single scan does.
#include "search/find_chunks.h"

#include <algorithm>
#include <cstring>

#include "search/find_scan.h"

namespace
{

static_assert(sizeof(FindChunkJob) <= ScanRecordBytes);
static_assert(sizeof(FindChunkReply) <= ScanRecordBytes);

FindText textOf(const FindState& find)
{
    return FindText{&find.matcher, find.anchor, find.partner};
}

RowRule ruleOf(const FindState& find)
{
    return RowRule{find.rowBytes, find.fileEnd};
}

// The block from..to - 1 (at most capacity bytes); shortRead when fewer bytes came.
FindBlock readSpan(FileOffset from, FileOffset to, ChunkRead read, char* buffer, bool& shortRead)
{
    const auto wanted = static_cast<size_t>(to - from);
    const size_t got = read(from, buffer, wanted);
    shortRead = got < wanted;
    return FindBlock{buffer, from, got};
}

// Where a chunk's block starts: a row's bytes before the chunk, for the row that holds its
// first candidates.
FileOffset blockStartOf(const FindState& find, FileOffset chunkStart)
{
    const auto back = static_cast<FileOffset>(find.rowBytes);
    return chunkStart > back ? chunkStart - back : 0;
}

FindChunkReply forwardChunk(const FindState& find, const FindChunkJob& job, ChunkRead read,
                            char* buffer)
{
    FindChunkReply reply{};
    const FileOffset blockEnd =
        std::min(job.end + static_cast<FileOffset>(find.matcher.longestMatch) - 1, find.fileEnd);
    const FindBlock block =
        readSpan(blockStartOf(find, job.start), blockEnd, read, buffer, reply.shortRead);
    const FileOffset got = block.start + block.length;
    ForwardCursor cursor{job.start, job.origin, find.startOffset};
    if (!job.originKnown) {
        const FileOffset seen = std::min(job.end, got);
        const auto skip = static_cast<size_t>(job.start - block.start);
        const void* lineFeed =
            seen > job.start ? std::memchr(block.bytes + skip, '\n', seen - job.start) : nullptr;
        reply.settled =
            lineFeed == nullptr
                ? job.end
                : block.start +
                      static_cast<FileOffset>(static_cast<const char*>(lineFeed) - block.bytes) + 1;
        reply.undecided =
            matchStartsWithin(textOf(find), block, ruleOf(find), job.start, reply.settled);
        if (lineFeed == nullptr)
            return reply;
        cursor.next = reply.settled;
        cursor.origin = reply.settled;
    }
    const ScanResult result = scanForward(textOf(find), block, ruleOf(find), cursor);
    reply.found = result.outcome == ScanOutcome::Found;
    reply.rowStart = result.rowStart;
    reply.hit = result.hit;
    reply.originFound = true;
    reply.origin = cursor.origin;
    return reply;
}

// The origin search below seekFrom, a buffer at a time; false when the file ended short.
bool seekChunkOrigin(BackwardCursor& cursor, ChunkRead read, char* buffer, size_t capacity)
{
    for (;;) {
        const FileOffset end = cursor.seekFrom;
        const FileOffset start = end > capacity ? end - capacity : 0;
        bool shortRead = false;
        const FindBlock block = readSpan(start, end, read, buffer, shortRead);
        if (shortRead)
            return false;
        if (seekOrigin(block, cursor))
            return true;
    }
}

FindChunkReply backwardChunk(const FindState& find, const FindChunkJob& job, ChunkRead read,
                             char* buffer, size_t capacity)
{
    FindChunkReply reply{};
    BackwardCursor cursor{find.startOffset, job.end, false, 0, 0, 0};
    const FileOffset start = blockStartOf(find, job.start);
    while (cursor.below > job.start) {
        const FileOffset end = std::min(
            cursor.below - 1 + static_cast<FileOffset>(find.matcher.longestMatch), find.fileEnd);
        const FindBlock block = readSpan(start, end, read, buffer, reply.shortRead);
        if (reply.shortRead)
            return reply;
        const ScanResult result = scanBackward(textOf(find), block, ruleOf(find), cursor);
        if (result.outcome == ScanOutcome::Found) {
            reply.found = true;
            reply.rowStart = result.rowStart;
            reply.hit = result.hit;
            return reply;
        }
        if (result.outcome == ScanOutcome::NeedOrigin &&
            !seekChunkOrigin(cursor, read, buffer, capacity)) {
            reply.shortRead = true;
            return reply;
        }
    }
    return reply;
}

} // namespace

FileOffset chunkBytesMost(const FindState& find, size_t capacity)
{
    const auto margins =
        static_cast<size_t>(find.rowBytes) + static_cast<size_t>(find.matcher.longestMatch);
    return static_cast<FileOffset>(capacity - margins);
}

FindChunkReply findInChunk(const FindState& find, const FindChunkJob& job, ChunkRead read,
                           char* buffer, size_t capacity)
{
    if (find.direction == FindDirection::Forward)
        return forwardChunk(find, job, read, buffer);
    return backwardChunk(find, job, read, buffer, capacity);
}

void runFindChunk(const void* context, const ScanJob& job, char* buffer, ScanReply& reply)
{
    FindChunkJob chunk{};
    std::memcpy(&chunk, job.bytes, sizeof chunk);
    const FindChunkReply answer = findInChunk(*static_cast<const FindState*>(context), chunk,
                                              readScanFile, buffer, ScanBufferBytes);
    std::memcpy(reply.bytes, &answer, sizeof answer);
}
