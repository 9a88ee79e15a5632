// The filter's rule over a block: the loader's row ends worked out from the bytes, the matcher
// asked of each row's stored bytes, and, for the matching rows, the find's fast scan to the
// row of the next hit, passing the rows before it unasked (no match can lie in them).
#include "search/filter_scan.h"

#include <algorithm>
#include <cstring>

#include "paging/utf16_rows.h"
#include "search/matcher.h"
#include "state/line_ends.h"
#include "state/utf16_decoding.h"

namespace
{

constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char CarriageReturn = 0x0D;

FileOffset blockEnd(const FindBlock& block)
{
    return block.start + block.length;
}

unsigned char byteAt(const FindBlock& block, FileOffset offset)
{
    return static_cast<unsigned char>(block.bytes[offset - block.start]);
}

// The first line feed in from..to - 1 (both inside the block), or `to`.
FileOffset lineFeedIn(const FindBlock& block, FileOffset from, FileOffset to)
{
    if (from >= to)
        return to;
    const void* at = std::memchr(block.bytes + (from - block.start), LineFeed, to - from);
    if (at == nullptr)
        return to;
    return block.start + static_cast<FileOffset>(static_cast<const char*>(at) - block.bytes);
}

// The first CR or LF in from..to - 1 (inside the block), or `to`: the first LF, and a CR
// before it, each looked for with memchr.
FileOffset lineEndIn(const FindBlock& block, FileOffset from, FileOffset to)
{
    const FileOffset feed = lineFeedIn(block, from, to);
    if (feed == from)
        return feed;
    const void* at = std::memchr(block.bytes + (from - block.start), CarriageReturn, feed - from);
    if (at == nullptr)
        return feed;
    return block.start + static_cast<FileOffset>(static_cast<const char*>(at) - block.bytes);
}

// The byte at `at` for the line-end rule: NoByte past the file's end; false when the block
// does not hold it.
bool ruleByte(const FilterRule& rule, const FindBlock& block, FileOffset at, int& byte)
{
    if (at >= rule.fileEnd) {
        byte = NoByte;
        return true;
    }
    if (at >= blockEnd(block))
        return false;
    byte = byteAt(block, at);
    return true;
}

// Past the line end (LF, CR LF or a lone CR) that starts at `end`.
bool pastLineEnd(const FilterRule& rule, const FindBlock& block, FileOffset end, FileOffset& next)
{
    int after = NoByte;
    if (!ruleByte(rule, block, end + 1, after))
        return false;
    next = end + static_cast<FileOffset>(lineEndLength(byteAt(block, end), after));
    return true;
}

// Where the row of a file read by bytes that starts at `at` ends, and the bytes it stores
// (up to its first CR or LF), when the block holds every byte that decides them.
bool byteRowEnd(const FilterRule& rule, const FindBlock& block, FileOffset at, FileOffset& end,
                int32_t& stored)
{
    const FileOffset reach = std::min(at + static_cast<FileOffset>(rule.rowBytes), rule.fileEnd);
    const FileOffset held = std::min(reach, blockEnd(block));
    const FileOffset lineEnd = lineEndIn(block, at, held);
    stored = static_cast<int32_t>(lineEnd - at);
    if (lineEnd < held)
        return pastLineEnd(rule, block, lineEnd, end);
    if (held < reach)
        return false;
    // No line end in the read: it ends at the file's end, or is cut, taking along a line end
    // that comes right after the cut.
    end = reach;
    if (reach >= rule.fileEnd)
        return true;
    int next = NoByte;
    if (!ruleByte(rule, block, reach, next))
        return false;
    if (!endsLineText(next))
        return true;
    return pastLineEnd(rule, block, reach, end);
}

// The UTF-16 row at `at`, decoded into the scratch when the block holds what decides it (a
// line read and its line end, or the file's end); false otherwise.
bool decodeUtf16Row(const FilterRule& rule, const FindBlock& block, FileOffset at, Utf16Row& row)
{
    const FileOffset held = std::min(blockEnd(block), rule.fileEnd);
    if (at >= held)
        return false;
    const FileOffset available = held - at;
    if (available < static_cast<FileOffset>(filterRowReach(rule)) && held < rule.fileEnd)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.bytes + (at - block.start));
    row = cutUtf16Row(bytes, static_cast<int32_t>(std::min(available, FileOffset{1} << 30)),
                      rule.encoding == TextEncoding::Utf16Be, at == 0, rule.rowBytes,
                      rule.scratch->decoded);
    return true;
}

// The first row start at or after `at` that a kept row of the matching view can begin at:
// the row of the find's next hit, or, when the block holds none it can decide, the start of
// the line it stopped in. `at` when there is nothing to skip.
FileOffset skipToCandidate(const FilterRule& rule, const FindBlock& block, FileOffset at)
{
    if (rule.keepAll || !rule.keepMatching || isUtf16(rule.encoding))
        return at;
    const bool wholeFile = blockEnd(block) >= rule.fileEnd;
    if (!rule.matcher->findable)
        return wholeFile ? rule.fileEnd : at;
    const FindText text{rule.matcher, rule.anchor, rule.partner, rule.scratch};
    // Rows are pieces counted from `at`, a row start; every row's hits count.
    ForwardCursor cursor{at, at, ~FileOffset{0}};
    const ScanResult result =
        scanForward(text, block, RowRule{rule.rowBytes, rule.fileEnd}, cursor);
    if (result.outcome == ScanOutcome::Found)
        return result.rowStart;
    if (wholeFile && cursor.next >= rule.fileEnd)
        return rule.fileEnd;
    return cursor.origin;
}

} // namespace

int32_t filterRowReach(const FilterRule& rule)
{
    return isUtf16(rule.encoding) ? utf16RowReadBytes(rule.rowBytes) : rule.rowBytes + 1;
}

bool filterRowEnd(const FilterRule& rule, const FindBlock& block, FileOffset at, FileOffset& end)
{
    if (isUtf16(rule.encoding)) {
        Utf16Row row{};
        if (!decodeUtf16Row(rule, block, at, row))
            return false;
        end = at + static_cast<FileOffset>(row.length);
        return true;
    }
    int32_t stored = 0;
    return byteRowEnd(rule, block, at, end, stored);
}

const unsigned char* filterRowText(const FilterRule& rule, const FindBlock& block, FileOffset at,
                                   int32_t& stored)
{
    if (isUtf16(rule.encoding)) {
        Utf16Row row{};
        stored = decodeUtf16Row(rule, block, at, row) ? row.stored : 0;
        return reinterpret_cast<const unsigned char*>(rule.scratch->decoded);
    }
    const FileOffset reach =
        std::min({at + static_cast<FileOffset>(rule.rowBytes), rule.fileEnd, blockEnd(block)});
    stored = static_cast<int32_t>(lineEndIn(block, at, reach) - at);
    return reinterpret_cast<const unsigned char*>(block.bytes + (at - block.start));
}

bool filterRowKept(const FilterRule& rule, const FindBlock& block, FileOffset at)
{
    if (rule.keepAll)
        return true;
    int32_t stored = 0;
    const unsigned char* bytes = filterRowText(rule, block, at, stored);
    return rowMatches(*rule.matcher, *rule.scratch, bytes, stored) == rule.keepMatching;
}

namespace
{

// Where the row at `at` ends and whether it is kept; a row of bytes is bounded once and a
// UTF-16 row decoded once, for both.
bool rowEndAndVerdict(const FilterRule& rule, const FindBlock& block, FileOffset at,
                      FileOffset& end, bool& kept)
{
    if (isUtf16(rule.encoding)) {
        Utf16Row row{};
        if (!decodeUtf16Row(rule, block, at, row))
            return false;
        end = at + static_cast<FileOffset>(row.length);
        const auto* text = reinterpret_cast<const unsigned char*>(rule.scratch->decoded);
        kept = rule.keepAll ||
               rowMatches(*rule.matcher, *rule.scratch, text, row.stored) == rule.keepMatching;
        return true;
    }
    int32_t stored = 0;
    if (!byteRowEnd(rule, block, at, end, stored))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.bytes + (at - block.start));
    kept = rule.keepAll ||
           rowMatches(*rule.matcher, *rule.scratch, bytes, stored) == rule.keepMatching;
    return true;
}

} // namespace

FilterScan scanFilterRows(const FilterRule& rule, const FindBlock& block, FileOffset at,
                          FileOffset below, FileOffset* kept, int32_t keptMost)
{
    FilterScan scan{at, 0, false, at};
    const FileOffset stop = std::min(below, rule.fileEnd);
    bool rowKept = false;
    while (scan.kept < keptMost) {
        if (scan.next >= stop) {
            scan.next = std::max(scan.next, stop);
            scan.finished = true;
            return scan;
        }
        const FileOffset candidate = skipToCandidate(rule, block, scan.next);
        if (candidate != scan.next) {
            scan.resume = candidate;
            scan.next = std::min(candidate, stop);
            continue;
        }
        FileOffset end = 0;
        if (!rowEndAndVerdict(rule, block, scan.next, end, rowKept))
            return scan;
        if (rowKept)
            kept[scan.kept++] = scan.next;
        scan.next = scan.resume = end;
    }
    scan.finished = scan.next >= stop;
    return scan;
}

bool lineOriginFrom(const FindBlock& block, FileOffset from, TextEncoding encoding,
                    FileOffset& origin)
{
    if (from == 0) {
        origin = 0;
        return true;
    }
    if (isUtf16(encoding)) {
        const bool bigEndian = encoding == TextEncoding::Utf16Be;
        const FileOffset first = alignedOffset(block.start + 1, encoding);
        for (FileOffset at = std::max(alignedOffset(from - 1, encoding), first);
             at + 1 < blockEnd(block); at += 2) {
            const auto* unit =
                reinterpret_cast<const unsigned char*>(block.bytes + (at - block.start));
            if (utf16Unit(unit, bigEndian) == LineFeed) {
                origin = at + 2;
                return true;
            }
        }
        return false;
    }
    const FileOffset look = std::max(from - 1, block.start);
    const FileOffset feed = lineFeedIn(block, look, blockEnd(block));
    if (feed == blockEnd(block))
        return false;
    origin = feed + 1;
    return true;
}
