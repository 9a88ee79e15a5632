// A chunk of the whole-file export, as a worker runs it: the rows are those the single scan
// walks (filter_scan.h), counted from the chunk's first line start, where rows begin
// whatever came before; the part of a line before it is the message loop's own to walk. A
// chunk larger than the worker's buffer is read in pieces, each from the row the walk of the
// piece before could not decide; the last piece holds the bytes past the chunk that its last
// rows and the next line start after it need.
#include "search/export_chunks.h"

#include <algorithm>

#include "paging/utf16_rows.h"
#include "search/block_line_starts.h"
#include "search/filter_scan.h"
#include "search/scan_workers.h"

namespace
{

// Past the chunk: where the next line start is looked for, and the rows that start before it
// (a row read and its line end, in UTF-16 the most).
constexpr FileOffset LineStartWindow = ScanMarginBytes;
constexpr FileOffset ExportTailBytes = LineStartWindow + utf16RowReadBytes(RowBytes) + 2;
// One read of a piece, even so that a UTF-16 piece ends on a unit, and the byte after it.
constexpr FileOffset PieceBytes = ScanBufferBytes - 2;
static_assert(2 * ExportTailBytes < PieceBytes, "the last piece holds the tail and more");

constexpr unsigned char LastControl = 0x1F;
constexpr unsigned char Blank = 0x20;

struct ChunkWalk {
    const ExportChunks& chunks;
    const FilterRule& rule;
    ExportChunkJob chunk;
    FileOffset unit;     // bytes of a code unit
    FileOffset limitEnd; // where the last piece ends
};

// The piece from `from`: up to limitEnd when that fits a read, else up to the unit before the
// chunk's end at most, so that the last piece holds it. Empty after a short read.
FindBlock readPiece(const ChunkWalk& w, char* buffer, FileOffset from, bool& last, bool& shortRead)
{
    last = w.limitEnd - from <= PieceBytes;
    const FileOffset pieceEnd =
        last ? w.limitEnd : std::min(from + PieceBytes, w.chunk.end - w.unit);
    const auto wanted = static_cast<size_t>(pieceEnd - from);
    const size_t got =
        readScanFile(from, buffer, wanted + (pieceEnd < w.chunks.rule.fileEnd ? 1 : 0));
    shortRead = got < wanted;
    if (shortRead)
        return FindBlock{buffer, from, 0, NoByte};
    const int after = got > wanted ? static_cast<unsigned char>(buffer[wanted]) : NoByte;
    return FindBlock{buffer, from, wanted, after};
}

enum class Rows { Finished, AreaFull, NeedBytes };

// Writes the kept rows of the block's rows from `at` that start before `below` into the
// area, and where they stop into reply.next: past the last row, at the first row that did
// not fit the area, or at the first the block cannot end.
Rows writeRows(const FilterRule& rule, const FindBlock& block, FileOffset at, FileOffset below,
               char* area, ExportChunkReply& reply)
{
    FileOffset rows[FilterRowsMost];
    for (;;) {
        const FilterScan scan = scanFilterRows(rule, block, at, below, rows, FilterRowsMost);
        for (int32_t k = 0; k < scan.kept; ++k) {
            int32_t stored = 0;
            const unsigned char* from = filterRowText(rule, block, rows[k], stored);
            if (reply.bytes + static_cast<uint32_t>(stored) + 1 > ExportAreaBytes) {
                reply.next = rows[k];
                return Rows::AreaFull;
            }
            char* to = area + reply.bytes;
            for (int32_t b = 0; b < stored; ++b) {
                const unsigned char c = from[b];
                to[b] = static_cast<char>(c <= LastControl ? Blank : c);
            }
            to[stored] = '\n';
            reply.bytes += static_cast<uint32_t>(stored) + 1;
            ++reply.rows;
        }
        // Rows go on where a skip past `below` landed, a row start.
        reply.next = scan.finished ? std::max(scan.next, scan.resume) : scan.next;
        if (scan.finished)
            return Rows::Finished;
        if (scan.kept < FilterRowsMost)
            return Rows::NeedBytes;
        at = scan.next;
    }
}

// Finds the chunk's first line start, reading on through a line longer than a piece; the
// block holds it when reply.firstRow is found (noLineStart false, no short read).
FindBlock findFirstRow(const ChunkWalk& w, char* buffer, bool& last, ExportChunkReply& reply)
{
    FileOffset from = w.chunk.start >= w.unit ? w.chunk.start - w.unit : 0;
    FileOffset lookFrom = w.chunk.start;
    for (;;) {
        const FindBlock block = readPiece(w, buffer, from, last, reply.shortRead);
        if (reply.shortRead)
            return block;
        const FileOffset held = std::min(block.start + block.length, w.chunk.end);
        reply.firstRow = firstLineStartIn(block, lookFrom, held, w.rule.encoding);
        if (reply.firstRow < held)
            return block;
        if (held >= w.chunk.end) {
            reply.noLineStart = true;
            return block;
        }
        lookFrom = held;
        from = held - w.unit;
    }
}

// Where the chunk's rows end: the first line start after it, looked for in the window past
// it, or the chunk's end when none lies there.
FileOffset rowsEnd(const ChunkWalk& w, const FindBlock& last)
{
    const FileOffset windowEnd =
        std::min({w.chunk.end + LineStartWindow, last.start + last.length, w.chunks.rule.fileEnd});
    if (w.chunk.end >= windowEnd)
        return w.chunk.end;
    const FileOffset below = firstLineStartIn(last, w.chunk.end, windowEnd, w.rule.encoding);
    return below < windowEnd ? below : w.chunk.end;
}

ExportChunkReply walkChunk(const ChunkWalk& w, char* buffer)
{
    ExportChunkReply reply{};
    bool last = false;
    FindBlock block = findFirstRow(w, buffer, last, reply);
    if (reply.shortRead || reply.noLineStart)
        return reply;
    char* area = exportArea(w.chunk.area);
    FileOffset at = reply.firstRow;
    for (;;) {
        const FileOffset below = last ? rowsEnd(w, block) : w.chunk.end;
        const Rows rows = writeRows(w.rule, block, at, below, area, reply);
        // The last piece ends the walk whatever it could decide, and so does a piece that
        // began at the row it could not decide: the message loop walks on from there.
        if (rows != Rows::NeedBytes || last || reply.next == block.start)
            return reply;
        at = reply.next;
        block = readPiece(w, buffer, at, last, reply.shortRead);
        if (reply.shortRead)
            return reply;
    }
}

} // namespace

char* exportArea(int32_t area)
{
    return viewer().filter.wholeExport.chunks.areas[area];
}

void runExportChunk(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                    ScanReply& reply)
{
    const auto& c = *static_cast<const ExportChunks*>(context);
    const FilterRule rule = workerRowRule(c.rule, worker);
    const auto chunk = recordOf<ExportChunkJob>(job);
    const ChunkWalk walk{c, rule, chunk, isUtf16(c.rule.encoding) ? FileOffset{2} : FileOffset{1},
                         std::min(chunk.end + ExportTailBytes, c.rule.fileEnd)};
    replyWith(walkChunk(walk, buffer), reply);
}

FileOffset nextExportChunkBytes(FileOffset current, uint64_t kept, uint64_t walked, FileOffset most)
{
    if (walked == 0)
        return current;
    FileOffset bytes = std::min(2 * current, most);
    if (kept > 0)
        bytes = std::min(bytes, walked * (ExportAreaBytes / 3) / kept);
    return std::max(bytes, std::min(most, ExportChunkLeastBytes));
}
