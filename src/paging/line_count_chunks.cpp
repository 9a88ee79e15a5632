// A chunk of the line count: the count rule over its bytes, and the pool worker's job that
// reads them with one byte more, which tells whether a CR at the chunk's end is lone.
#include "paging/line_count_chunks.h"

#include <cstring>

#include "paging/line_count.h"
#include "state/line_ends.h"
#include "state/scan_records.h"

CountChunkReply countedChunk(const char* bytes, size_t wanted, size_t got, int next)
{
    CountChunkReply reply{};
    reply.complete = got >= wanted && wanted > 0;
    if (!reply.complete)
        return reply;
    reply.firstByte = static_cast<unsigned char>(bytes[0]);
    reply.lineEnds = countLineEnds(bytes, wanted, next);
    reply.lastEndsLine = endsWithLineEnd(bytes, wanted, next);
    // A CR at the end of the file is lone until the file grows.
    reply.loneCrAtEnd = next == NoByte && bytes[wanted - 1] == '\r';
    return reply;
}

void runCountChunk(const void* /*context*/, const ScanJob& job, int32_t /*worker*/, char* buffer,
                   ScanReply& reply)
{
    const auto chunk = recordOf<CountChunkJob>(job);
    const auto wanted = static_cast<size_t>(chunk.end - chunk.start);
    const size_t got = readScanFile(chunk.start, buffer, wanted + 1);
    const int next = got > wanted ? static_cast<unsigned char>(buffer[wanted]) : NoByte;
    const CountChunkReply answer = countedChunk(buffer, wanted, got, next);
    replyWith(answer, reply);
}
