// A chunk of the line count: the count rule over its bytes, and the pool worker's job that
// reads them with the byte after them (in a UTF-16 file the code unit after them), which tells
// whether a CR at the chunk's end is lone.
#include "paging/line_count_chunks.h"

#include <cstring>

#include "paging/line_count.h"
#include "state/line_ends.h"
#include "state/scan_records.h"
#include "state/utf16_decoding.h"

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
    // The byte after the chunk, or in a UTF-16 file the code unit after it.
    const bool units = isUtf16(chunk.encoding);
    const size_t got = readScanFile(chunk.start, buffer, wanted + (units ? 2 : 1));
    const auto* after = reinterpret_cast<const unsigned char*>(buffer + wanted);
    int next = NoByte;
    if (units && got >= wanted + 2)
        next = utf16Unit(after, chunk.encoding == TextEncoding::Utf16Be);
    else if (!units && got > wanted)
        next = *after;
    const CountChunkReply answer = countedChunk(buffer, wanted, got, next, chunk.encoding);
    replyWith(answer, reply);
}
