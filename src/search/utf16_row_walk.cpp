// The UTF-16 find's row walk: the filter's row rule asked a few rows at a time, the needle
// found first so that only the line that holds its next place is walked row by row; and the
// last line feed unit of a block, a line start the walk may begin at.
#include "search/utf16_row_walk.h"

#include <algorithm>

#include "search/utf16_needle.h"
#include "state/line_ends.h"
#include "state/utf16_decoding.h"

namespace
{

constexpr int LineFeed = 0x0A;
constexpr int32_t KeptAtOnce = 2; // the row left out and one more

// The unit at `at` of the block, or NoByte at or past `held` (the file's end within it).
int unitAt(const FindBlock& block, FileOffset at, FileOffset held, bool bigEndian)
{
    if (at + 1 >= held)
        return NoByte;
    return utf16Unit(reinterpret_cast<const unsigned char*>(block.bytes + (at - block.start)),
                     bigEndian);
}

} // namespace

Utf16Walk walkUtf16Rows(const FilterRule& rule, const Utf16Needle& needle, const FindBlock& block,
                        FileOffset at, FileOffset below, FileOffset leftOut, bool last)
{
    Utf16Walk walk{false, 0, at, false};
    const FileOffset held = std::min(block.start + block.length, rule.fileEnd);
    const FileOffset stop = std::min(below, rule.fileEnd);
    while (walk.next < stop) {
        FileOffset from = walk.next;
        FileOffset upTo = below;
        if (needle.length > 0) {
            const FileOffset place =
                block.start +
                nextUtf16Needle(needle, block.bytes, walk.next - block.start, held - block.start);
            // No row that ends before that line start holds the needle: it lies wholly in
            // the block and begins before the needle's next place.
            FileOffset origin = 0;
            if (lastLineFeedStart(block, walk.next, std::min(place, below), rule.encoding, origin))
                from = origin;
            upTo = std::min(below, place + 1);
        }
        FileOffset kept[KeptAtOnce] = {};
        const FilterScan scan = scanFilterRows(rule, block, from, upTo, kept, KeptAtOnce);
        for (int32_t k = 0; k < scan.kept; ++k) {
            if (kept[k] == leftOut)
                continue;
            walk.found = true;
            walk.row = kept[k];
            if (!last) {
                walk.next = kept[k];
                return walk;
            }
        }
        walk.next = scan.next;
        // Short of upTo with room left for rows: the block cannot decide the next one.
        if (!scan.finished && scan.kept < KeptAtOnce)
            return walk;
    }
    walk.finished = true;
    return walk;
}

bool lastLineFeedStart(const FindBlock& block, FileOffset from, FileOffset to,
                       TextEncoding encoding, FileOffset& origin)
{
    const bool bigEndian = encoding == TextEncoding::Utf16Be;
    const FileOffset held = block.start + block.length;
    for (FileOffset at = std::min(to, held) / 2 * 2; at >= from + 2; at -= 2) {
        if (unitAt(block, at - 2, held, bigEndian) == LineFeed) {
            origin = at;
            return true;
        }
    }
    return false;
}

bool needleWithin(const Utf16Needle& needle, const FindBlock& block, FileOffset from, FileOffset to)
{
    const FileOffset end = std::min(to, block.start + block.length);
    if (needle.length == 0 || from >= end)
        return false;
    return nextUtf16Needle(needle, block.bytes, from - block.start, end - block.start) !=
           end - block.start;
}
