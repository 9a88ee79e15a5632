// The UTF-16 find's needle: the text's longest blank-free run as units, and its search with
// memchr on its rarest byte, or on two bytes sixteen places at a time when that byte is
// frequent, and a compare at each even place.
#include "search/utf16_needle.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "search/find_scan.h"
#include "state/byte_lanes.h"
#include "state/utf16_decoding.h"
#include "state/utf8_decoding.h"

namespace
{

constexpr char32_t Blank = 0x20;

// Lanes at even places from an even index: a needle starts only at a unit.
constexpr LaneMask EvenLanes = {-1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0};

bool holdsAt(const Utf16Needle& needle, const char* bytes, size_t start)
{
    return std::memcmp(bytes + start, needle.bytes, static_cast<size_t>(needle.length)) == 0;
}

// The even places of sixteen starts from `start` (even) where the needle's anchor and partner
// bytes both hold.
LaneMask pairedLanes(const Utf16Needle& needle, const char* bytes, size_t start)
{
    const Lanes anchor = Lanes{} + needle.bytes[needle.anchor];
    const Lanes partner = Lanes{} + needle.bytes[needle.partner];
    return (lanesAt(bytes, start + static_cast<size_t>(needle.anchor)) == anchor) &
           (lanesAt(bytes, start + static_cast<size_t>(needle.partner)) == partner) & EvenLanes;
}

// The first of sixteen starts from `start` that a mask marks where the needle lies whole, or
// NoStart.
constexpr size_t NoStart = static_cast<size_t>(-1);
size_t wholeAtMarked(const Utf16Needle& needle, const char* bytes, size_t start, LaneMask marked)
{
    if (!anyLane(marked))
        return NoStart;
    for (size_t lane = 0; lane < LaneCount; lane += 2)
        if (marked[lane] != 0 && holdsAt(needle, bytes, start + lane))
            return start + lane;
    return NoStart;
}

// The first even start at or after `from` (even) where the needle lies whole, candidates
// being the places where its anchor and partner bytes both hold, two vectors a step as they
// are rare; length when there is none.
size_t nextPairedNeedle(const Utf16Needle& needle, const char* bytes, size_t from, size_t length)
{
    const size_t last = length - static_cast<size_t>(needle.length);
    size_t start = from;
    for (; start + 2 * LaneCount - 1 <= last; start += 2 * LaneCount) {
        const LaneMask low = pairedLanes(needle, bytes, start);
        const LaneMask high = pairedLanes(needle, bytes, start + LaneCount);
        if (!anyLane(low | high))
            continue;
        size_t found = wholeAtMarked(needle, bytes, start, low);
        if (found == NoStart)
            found = wholeAtMarked(needle, bytes, start + LaneCount, high);
        if (found != NoStart)
            return found;
    }
    for (; start <= last; start += 2)
        if (holdsAt(needle, bytes, start))
            return start;
    return length;
}

// Writes the character's units in the byte order; gives the bytes written.
int32_t writeUnits(char32_t code, bool bigEndian, unsigned char* out)
{
    const int32_t count = code >= 0x10000 ? 2 : 1;
    const uint32_t units[2] = {count == 2 ? 0xD800 + ((code - 0x10000) >> 10)
                                          : static_cast<uint32_t>(code),
                               count == 2 ? 0xDC00 + ((code - 0x10000) & 0x3FF) : 0};
    for (ptrdiff_t k = 0; k < count; ++k) {
        out[2 * k] = static_cast<unsigned char>(bigEndian ? units[k] >> 8 : units[k] & 0xFF);
        out[2 * k + 1] = static_cast<unsigned char>(bigEndian ? units[k] & 0xFF : units[k] >> 8);
    }
    return 2 * count;
}

} // namespace

void utf16NeedleOf(const Matcher& matcher, bool bigEndian, Utf16Needle& needle)
{
    needle.length = 0;
    needle.anchor = 0;
    needle.partner = -1;
    if (matcher.mode != MatchMode::Exact || matcher.syntax != MatchSyntax::Literal ||
        !matcher.findable)
        return;
    const auto* text = reinterpret_cast<const unsigned char*>(matcher.source);
    const auto length = static_cast<int32_t>(std::strlen(matcher.source));
    unsigned char run[sizeof needle.bytes];
    int32_t runLength = 0;
    for (int32_t at = 0; at <= length;) {
        const DecodedCharacter c =
            at < length ? decodeUtf8(text + at, length - at) : DecodedCharacter{Blank, 1, true};
        // A row holds U+FFFD for every invalid unit, which the file does not hold as FFFD.
        if (c.code == ReplacementCharacter) {
            needle.length = 0;
            return;
        }
        if (c.code == Blank) {
            if (runLength > needle.length) {
                std::memcpy(needle.bytes, run, static_cast<size_t>(runLength));
                needle.length = runLength;
            }
            runLength = 0;
        } else if (runLength + 4 <= static_cast<int32_t>(sizeof run)) {
            runLength += writeUnits(c.code, bigEndian, run + runLength);
        }
        at += c.bytes;
    }
    while (needle.anchor < needle.length && needle.bytes[needle.anchor] == 0)
        ++needle.anchor;
    if (needle.anchor == needle.length)
        needle.length = 0;
}

void chooseUtf16Anchor(Utf16Needle& needle, const char* sample, size_t sampleLength)
{
    size_t counts[256] = {};
    for (size_t k = 0; k < sampleLength; ++k)
        ++counts[static_cast<unsigned char>(sample[k])];
    for (int32_t k = 0; k < needle.length; ++k)
        if (needle.bytes[k] != 0 && counts[needle.bytes[k]] < counts[needle.bytes[needle.anchor]])
            needle.anchor = k;
    needle.partner = -1;
    if (counts[needle.bytes[needle.anchor]] * FrequentSpacing * 2 <= sampleLength)
        return;
    // The needle's last byte that is not 0: a frequent word rarely shares the text's end, where
    // a shared start (a longer word's) would pass every place the anchor does.
    for (int32_t k = needle.length - 1; k >= 0 && needle.partner < 0; --k)
        if (needle.bytes[k] != 0 && k != needle.anchor)
            needle.partner = k;
}

size_t nextUtf16Needle(const Utf16Needle& needle, const char* bytes, size_t from, size_t length)
{
    const auto size = static_cast<size_t>(needle.length);
    const auto anchor = static_cast<size_t>(needle.anchor);
    if (size == 0 || length < size)
        return length;
    if (needle.partner >= 0)
        return nextPairedNeedle(needle, bytes, from, length);
    for (size_t at = from + anchor; at + size - anchor <= length;) {
        const void* hit =
            std::memchr(bytes + at, needle.bytes[anchor], length - (size - anchor) + 1 - at);
        if (hit == nullptr)
            return length;
        const auto found = static_cast<size_t>(static_cast<const char*>(hit) - bytes);
        const size_t start = found - anchor;
        if (start % 2 == 0 && std::memcmp(bytes + start, needle.bytes, size) == 0)
            return start;
        at = found + 1;
    }
    return length;
}
