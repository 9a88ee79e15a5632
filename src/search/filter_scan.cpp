// The filter's rule over a block: the loader's row ends worked out from the bytes, the matcher
// asked of each row's stored bytes, and, for the matching rows, the find's fast scan to the
// row of the next hit, passing the rows before it unasked (no match can lie in them).
#include "search/filter_scan.h"

#include <algorithm>
#include <cstring>

#include "search/matcher.h"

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

// One line read at `at`, as fgets with rowBytes bytes: through a line feed, or rowBytes bytes,
// or to the file's end. False when a byte it needs lies past the block.
bool lineReadEnd(const FilterRule& rule, const FindBlock& block, FileOffset at, FileOffset& end)
{
    const FileOffset reach = std::min(at + static_cast<FileOffset>(rule.rowBytes), rule.fileEnd);
    if (reach > blockEnd(block)) {
        const FileOffset feed = lineFeedIn(block, at, blockEnd(block));
        if (feed == blockEnd(block))
            return false;
        end = feed + 1;
        return true;
    }
    const FileOffset feed = lineFeedIn(block, at, reach);
    end = feed < reach ? feed + 1 : reach;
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
    const FindText text{rule.matcher, rule.anchor, rule.partner};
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
    if (!lineReadEnd(rule, block, at, end))
        return false;
    const FileOffset cut = at + static_cast<FileOffset>(rule.rowBytes);
    if (end != cut || end >= rule.fileEnd || byteAt(block, end - 1) == LineFeed)
        return true;
    if (end >= blockEnd(block))
        return false;
    const unsigned char last = byteAt(block, end - 1);
    const unsigned char next = byteAt(block, end);
    if (next != LineFeed && (last == CarriageReturn || next != CarriageReturn))
        return true;
    // The line's end is read with it: a second line read from the cut.
    return lineReadEnd(rule, block, end, end);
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
    MatchSpan span{};
    const bool matches =
        nextMatch(*rule.matcher, bytes, filterStoredBytes(rule, block, at), 0, span);
    return matches == rule.keepMatching;
}

FilterScan scanFilterRows(const FilterRule& rule, const FindBlock& block, FileOffset at,
                          FileOffset below, FileOffset* kept, int32_t keptMost)
{
    FilterScan scan{at, 0, false};
    const FileOffset stop = std::min(below, rule.fileEnd);
    while (scan.kept < keptMost) {
        if (scan.next >= stop) {
            scan.next = std::max(scan.next, stop);
            scan.finished = true;
            return scan;
        }
        const FileOffset candidate = skipToCandidate(rule, block, scan.next);
        if (candidate != scan.next) {
            scan.next = std::min(candidate, stop);
            continue;
        }
        FileOffset end = 0;
        if (!filterRowEnd(rule, block, scan.next, end))
            return scan;
        if (filterRowKept(rule, block, scan.next))
            kept[scan.kept++] = scan.next;
        scan.next = end;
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
