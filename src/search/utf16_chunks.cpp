// A chunk of the find in a UTF-16 file, read and walked by one worker. Forward, a chunk given
// no origin walks from its first line start and leaves the rows before it to a rescan once the
// chunks before it have given a row start before them, only when a match could lie in them;
// with no line start in the chunk (a line longer than it) the whole chunk is left so.
// Backward, the rows of the line that reaches into the chunk from below are walked from that
// line's start, found below the chunk, only when a match could lie in them.
#include "search/utf16_chunks.h"

#include <algorithm>

#include "paging/utf16_rows.h"
#include "search/block_line_starts.h"
#include "search/utf16_row_walk.h"

namespace
{

constexpr FileOffset UnitBytes = 2;
constexpr FileOffset FirstLookBack = 4096; // the first read below a chunk for its line start

FilterRule ruleOf(const FindState& find, MatchScratch& scratch)
{
    return FilterRule{.matcher = &find.matcher,
                      .rowBytes = find.rowBytes,
                      .fileEnd = find.fileEnd,
                      .keepMatching = true,
                      .keepAll = false,
                      .anchor = -1,
                      .partner = -1,
                      .scratch = &scratch,
                      .encoding = find.encoding};
}

// A row's read past its start.
FileOffset rowReach(const FindState& find)
{
    return static_cast<FileOffset>(utf16RowReadBytes(find.rowBytes));
}

// The block from..to - 1, never more than the buffer holds; shortRead when fewer bytes came.
FindBlock readSpan(FileOffset from, FileOffset to, const ChunkBuffer& into, bool& shortRead)
{
    const auto wanted = static_cast<size_t>(to - from);
    const size_t got = into.read(from, into.bytes, std::min(wanted, into.capacity));
    shortRead = got < wanted;
    return FindBlock{into.bytes, from, got};
}

// The first line start in the chunk, its end included (block_line_starts.h), or NoLineStart.
constexpr FileOffset NoLineStart = ~FileOffset{0};
FileOffset chunkLineStart(const FindState& find, const FindBlock& block, const FindChunkJob& job)
{
    const FileOffset at = firstLineStartIn(block, job.start, job.end + UnitBytes, find.encoding);
    return at <= job.end ? at : NoLineStart;
}

// The walk's kept row as the chunk's hit.
void takeHit(const Utf16Walk& walk, FindChunkReply& reply)
{
    reply.found = walk.found;
    reply.rowStart = walk.row;
    reply.hit = walk.row;
}

// The first row start at or past `to`, walking the rows from `from` (a line start) a buffer at
// a time without asking them; false when the file ended short.
bool rowStartFrom(const FindState& find, const FilterRule& rule, FileOffset from, FileOffset to,
                  const ChunkBuffer& into, FileOffset& rowStart)
{
    FileOffset at = from;
    while (at < to) {
        const FileOffset end = std::min({at + into.capacity, to + rowReach(find), find.fileEnd});
        bool shortRead = false;
        const FindBlock block = readSpan(at, end, into, shortRead);
        if (shortRead)
            return false;
        FileOffset next = at;
        while (at < to && filterRowEnd(rule, block, at, next))
            at = next;
    }
    rowStart = at;
    return true;
}

FindChunkReply forwardChunk(const FindState& find, const FindChunkJob& job, MatchScratch& scratch,
                            const ChunkBuffer& into)
{
    FindChunkReply reply{};
    const FilterRule rule = ruleOf(find, scratch);
    const FileOffset blockEnd = std::min(job.end + rowReach(find), find.fileEnd);
    FileOffset walkFrom = job.origin;
    // A row start handed on from before the chunk (past chunks without a line start): the
    // rows up to the chunk are walked unasked, as the chunks they start in had no hit.
    if (job.originKnown && walkFrom < job.start &&
        !rowStartFrom(find, rule, walkFrom, job.start, into, walkFrom)) {
        reply.shortRead = true;
        return reply;
    }
    if (job.originKnown && walkFrom >= job.end) {
        // A row from the chunks before reaches past this one.
        reply.originFound = true;
        reply.origin = walkFrom;
        return reply;
    }
    const FileOffset blockStart = job.originKnown ? walkFrom : job.start - UnitBytes;
    const FindBlock block = readSpan(blockStart, blockEnd, into, reply.shortRead);
    if (reply.shortRead)
        return reply;
    if (!job.originKnown) {
        walkFrom = chunkLineStart(find, block, job);
        const bool lineStarts = walkFrom != NoLineStart;
        reply.settled = lineStarts ? walkFrom : job.end;
        // Without a line start the rows that start in the chunk may reach a row past it.
        reply.undecided =
            reply.settled > job.start &&
            (find.utf16Needle.length == 0 ||
             needleWithin(find.utf16Needle, block, job.start, lineStarts ? walkFrom : blockEnd));
        // The row start at the chunk's end stays the one handed on before it.
        if (!lineStarts)
            return reply;
    }
    const Utf16Walk walk =
        walkUtf16Rows(rule, find.utf16Needle, block, walkFrom, job.end, find.startOffset, false);
    takeHit(walk, reply);
    reply.originFound = walk.finished;
    reply.origin = walk.next;
    return reply;
}

// The start of the line that holds `below` (no line starts there), searched down from it in
// reads that begin at a few KiB, where a line end mostly lies, and double up to the buffer;
// false when the file ended short.
bool lineStartBelow(const FindState& find, FileOffset below, const ChunkBuffer& into,
                    FileOffset& origin)
{
    FileOffset end = below;
    FileOffset window = FirstLookBack;
    for (;;) {
        const FileOffset start = end > window ? end - window : 0;
        bool shortRead = false;
        const FindBlock block = readSpan(start, end, into, shortRead);
        if (shortRead)
            return false;
        if (lastLineFeedStart(block, start, end, find.encoding, origin))
            return true;
        if (start == 0) {
            origin = 0;
            return true;
        }
        end = start;
        window = std::min<FileOffset>(2 * window, into.capacity / 2 * 2);
    }
}

FindChunkReply backwardChunk(const FindState& find, const FindChunkJob& job, MatchScratch& scratch,
                             const ChunkBuffer& into)
{
    FindChunkReply reply{};
    const FilterRule rule = ruleOf(find, scratch);
    const FileOffset blockStart = job.start > 0 ? job.start - UnitBytes : 0;
    const FileOffset reachEnd = std::min(job.end + rowReach(find), find.fileEnd);
    const FindBlock block = readSpan(blockStart, reachEnd, into, reply.shortRead);
    if (reply.shortRead)
        return reply;
    const FileOffset lineStart = chunkLineStart(find, block, job);
    if (lineStart != NoLineStart) {
        const Utf16Walk walk =
            walkUtf16Rows(rule, find.utf16Needle, block, lineStart, job.end, NoLeftOutRow, true);
        takeHit(walk, reply);
        if (walk.found || lineStart == job.start)
            return reply;
    }
    // The rows that start in the chunk before its first line start belong to a line from
    // below; they are walked only when the needle lies in them, or without one.
    const FileOffset partEnd = lineStart == NoLineStart ? job.end : lineStart;
    const FileOffset partReach = lineStart == NoLineStart ? reachEnd : lineStart;
    if (find.utf16Needle.length > 0 && !needleWithin(find.utf16Needle, block, job.start, partReach))
        return reply;
    FileOffset origin = 0;
    FileOffset rowStart = 0;
    if (!lineStartBelow(find, job.start, into, origin) ||
        !rowStartFrom(find, rule, origin, job.start, into, rowStart)) {
        reply.shortRead = true;
        return reply;
    }
    if (rowStart >= partEnd)
        return reply;
    const FindBlock part =
        readSpan(rowStart, std::min(partEnd + rowReach(find), find.fileEnd), into, reply.shortRead);
    if (reply.shortRead)
        return reply;
    takeHit(walkUtf16Rows(rule, find.utf16Needle, part, rowStart, partEnd, NoLeftOutRow, true),
            reply);
    return reply;
}

} // namespace

size_t utf16ChunkMargins(const FindState& find)
{
    return static_cast<size_t>(UnitBytes + rowReach(find));
}

FindChunkReply findInUtf16Chunk(const FindState& find, const FindChunkJob& job,
                                MatchScratch& scratch, const ChunkBuffer& into)
{
    if (find.direction == FindDirection::Forward)
        return forwardChunk(find, job, scratch, into);
    return backwardChunk(find, job, scratch, into);
}
