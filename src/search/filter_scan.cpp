// The filter's rule over a block: the loader's row ends worked out from the bytes, the matcher
// asked of each row's stored bytes, and, for the matching rows, the find's fast scan to the
// row of the next hit, passing the rows before it unasked (no match can lie in them).
#include "search/filter_scan.h"

#include <algorithm>
#include <cstring>

#include "search/matcher.h"
#include "state/line_ends.h"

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

// The first row start at or after `at` that a kept row of the matching view can begin at:
// the row of the find's next hit, or, when the block holds none it can decide, the start of
// the line it stopped in. `at` when there is nothing to skip.
FileOffset skipToCandidate(const FilterRule& rule, const FindBlock& block, FileOffset at)
{
    if (rule.keepAll || !rule.keepMatching)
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

bool filterRowEnd(const FilterRule& rule, const FindBlock& block, FileOffset at, FileOffset& end)
{
    const FileOffset reach = std::min(at + static_cast<FileOffset>(rule.rowBytes), rule.fileEnd);
    const FileOffset held = std::min(reach, blockEnd(block));
    const FileOffset lineEnd = lineEndIn(block, at, held);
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

int32_t filterStoredBytes(const FilterRule& rule, const FindBlock& block, FileOffset at)
{
    const FileOffset reach =
        std::min({at + static_cast<FileOffset>(rule.rowBytes), rule.fileEnd, blockEnd(block)});
    FileOffset stored = at;
    while (stored < reach && byteAt(block, stored) != LineFeed &&
           byteAt(block, stored) != CarriageReturn)
        ++stored;
    return static_cast<int32_t>(stored - at);
}

bool filterRowKept(const FilterRule& rule, const FindBlock& block, FileOffset at)
{
    if (rule.keepAll)
        return true;
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.bytes + (at - block.start));
    const bool matches =
        rowMatches(*rule.matcher, *rule.scratch, bytes, filterStoredBytes(rule, block, at));
    return matches == rule.keepMatching;
}

FilterScan scanFilterRows(const FilterRule& rule, const FindBlock& block, FileOffset at,
                          FileOffset below, FileOffset* kept, int32_t keptMost)
{
    FilterScan scan{at, 0, false, at};
    const FileOffset stop = std::min(below, rule.fileEnd);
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
        if (!filterRowEnd(rule, block, scan.next, end))
            return scan;
        if (filterRowKept(rule, block, scan.next))
            kept[scan.kept++] = scan.next;
        scan.next = scan.resume = end;
    }
    scan.finished = scan.next >= stop;
    return scan;
}

bool lineOriginFrom(const FindBlock& block, FileOffset from, FileOffset& origin)
{
    if (from == 0) {
        origin = 0;
        return true;
    }
    const FileOffset look = std::max(from - 1, block.start);
    const FileOffset feed = lineFeedIn(block, look, blockEnd(block));
    if (feed == blockEnd(block))
        return false;
    origin = feed + 1;
    return true;
}
