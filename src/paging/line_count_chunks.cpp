// A chunk of the line count: the count rule over its bytes, and the pool worker's job that
// reads them with one byte more, which tells whether a CR at the chunk's end is lone.
#include "paging/line_count_chunks.h"

#include <cstring>

#include "paging/line_count.h"
#include "state/line_ends.h"
#include "state/scan_records.h"

CountChunkReply countedChunk(const char* bytes, size_t wanted, size_t got, int next,
                             TextEncoding encoding)
{
    CountChunkReply reply{};
    reply.complete = got >= wanted && wanted > 0;
    if (!reply.complete)
        return reply;
    reply.startsWithLineFeed = startsWithLineFeed(bytes, wanted, encoding);
    reply.lineEnds = countLineEnds(bytes, wanted, next, encoding);
    reply.lastEndsLine = endsWithLineEnd(bytes, wanted, next, encoding);
    // A CR at the end of the file is lone until the file grows.
    reply.loneCrAtEnd = next == NoByte && endsWithCarriageReturn(bytes, wanted, encoding);
    return reply;
}

void runCountChunk(const void* /*context*/, const ScanJob& job, int32_t /*worker*/, char* buffer,
                   ScanReply& reply)
{
    const auto chunk = recordOf<CountChunkJob>(job);
    const auto wanted = static_cast<size_t>(chunk.end - chunk.start);
    const size_t got = readScanFile(chunk.start, buffer, wanted + 1);
    const int next = got > wanted ? static_cast<unsigned char>(buffer[wanted]) : NoByte;
    const CountChunkReply answer = countedChunk(buffer, wanted, got, next, chunk.encoding);
    replyWith(answer, reply);
}
