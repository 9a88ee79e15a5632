// A chunk of the whole-file export, as a worker runs it: the rows are those the single scan
// walks (filter_scan.h), counted from the chunk's first line start, where rows begin
// whatever came before; the part of a line before it is the message loop's own to walk.
#include "search/export_chunks.h"

#include <algorithm>
#include <cstring>

#include "search/block_line_starts.h"
#include "search/filter_scan.h"
#include "search/scan_workers.h"

namespace
{

// Past the chunk: its last rows (at most two rows and a line end) and the next line start.
constexpr FileOffset ExportTailBytes = 2 * ScanMarginBytes;
static_assert(2 * RowBytes + 3 < ExportTailBytes, "a chunk's last rows fit its tail");
static_assert(ExportChunkBytes + ExportTailBytes + 2 < ScanBufferBytes, "a chunk and its tail fit");

constexpr unsigned char LastControl = 0x1F;
constexpr unsigned char Blank = 0x20;

// Writes the kept rows of the block's rows from `at` that start before `below` into the
// area, and where they stop into reply.next: past the last row, or at the first row that did
// not fit the area or that the block cannot end, which the message loop then walks itself.
void writeRows(const FilterRule& rule, const FindBlock& block, FileOffset at, FileOffset below,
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
                return;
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
        if (scan.finished || scan.kept < FilterRowsMost)
            return;
        at = scan.next;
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
    const auto chunk = recordOf<ExportChunkJob>(job);
    ExportChunkReply answer{};
    // A byte before the chunk, the rows that start in it with their line ends up to the next
    // line start after it, the byte after.
    const FileOffset start = chunk.start > 0 ? chunk.start - 1 : 0;
    const FileOffset end = std::min(chunk.end + ExportTailBytes, c.fileEnd);
    const auto wanted = static_cast<size_t>(end - start);
    const size_t got = readScanFile(start, buffer, wanted + (end < c.fileEnd ? 1 : 0));
    answer.shortRead = got < wanted;
    if (!answer.shortRead) {
        const int after = got > wanted ? static_cast<unsigned char>(buffer[wanted]) : NoByte;
        const FindBlock block{buffer, start, wanted, after};
        answer.firstRow =
            firstLineStartIn(block, chunk.start, chunk.end, TextEncoding::Windows1252);
        answer.noLineStart = answer.firstRow >= chunk.end;
        // The rows go on to the first line start after the chunk, where the next chunk's
        // rows begin, when the block holds it; else to the chunk's end.
        FileOffset below = firstLineStartIn(block, chunk.end, end, TextEncoding::Windows1252);
        if (below >= end)
            below = chunk.end;
        if (!answer.noLineStart) {
            // Rows walked by bytes: a UTF-16 export scans in the loop, never on the pool.
            const FilterRule rule{.matcher = &c.matcher,
                                  .rowBytes = c.rowBytes,
                                  .fileEnd = c.fileEnd,
                                  .keepMatching = c.keepMatching,
                                  .keepAll = c.keepAll,
                                  .anchor = c.anchor,
                                  .partner = c.partner,
                                  .scratch = &workerScratch(worker),
                                  .encoding = TextEncoding::Windows1252};
            writeRows(rule, block, answer.firstRow, below, exportArea(chunk.area), answer);
        }
    }
    replyWith(answer, reply);
}
