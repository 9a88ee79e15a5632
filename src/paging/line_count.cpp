// The line count's rule over a block: a line ends where the next one starts by the loader's
// rule (state/line_ends.h: after an LF, or after a CR that no LF follows), so a byte ends a
// line when it is an LF or a lone CR, and whether a CR is lone takes the byte after it. The
// bytes are taken sixteen at a time (eight in the searches for the n-th line end), each line
// end giving a one in its lane, and the lanes summed before they can overflow. A UTF-16
// block is counted eight code units at a time the same way, and searched a unit at a time.
#include "paging/line_count.h"

#include <bit>
#include <cstring>

#include "state/byte_lanes.h"
#include "state/line_ends.h"
#include "state/utf16_decoding.h"

namespace
{

constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char CarriageReturn = 0x0D;
constexpr uint64_t LowBytes = 0x0101010101010101ULL;
constexpr uint64_t LowSeven = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t EvenLanes = 0x00FF00FF00FF00FFULL;
constexpr int LaneLimit = 255;      // rounds counted in byte lanes before the lanes are summed
constexpr int UnitLaneLimit = 4096; // rounds counted in unit lanes before they are summed

// The byte at k of the block, or next past its end.
int byteOf(const char* bytes, size_t length, size_t k, int next)
{
    return k < length ? static_cast<unsigned char>(bytes[k]) : next;
}

// Whether the byte at k ends a line: a line starts right after it.
bool endsLineAt(const char* bytes, size_t length, size_t k, int next)
{
    return startsLine(static_cast<unsigned char>(bytes[k]), byteOf(bytes, length, k + 1, next));
}

// A one in the lowest bit of each byte lane of word that equals value, else zero.
uint64_t lanesEqual(uint64_t word, unsigned char value)
{
    const uint64_t x = word ^ (LowBytes * value);
    const uint64_t nonZero = ((x & LowSeven) + LowSeven) | x;
    return (~nonZero >> 7) & LowBytes;
}

// The sum of the eight byte lanes.
uint64_t laneSum(uint64_t lanes)
{
    const uint64_t pairs = (lanes & EvenLanes) + ((lanes >> 8) & EvenLanes);
    return (pairs * 0x0001000100010001ULL) >> 48;
}

// The line ends among the eight bytes at k, which must all lie in the block.
uint64_t wordLineEnds(const char* bytes, size_t length, size_t k, int next)
{
    uint64_t word = 0;
    std::memcpy(&word, bytes + k, sizeof word);
    const int after = byteOf(bytes, length, k + 8, next);
    // Each lane's following byte; a missing one (NoByte) is no LF.
    const uint64_t following =
        (word >> 8) | (static_cast<uint64_t>(after == NoByte ? 0 : after) << 56);
    const uint64_t loneCarriageReturns =
        lanesEqual(word, CarriageReturn) & ~lanesEqual(following, LineFeed);
    return laneSum(lanesEqual(word, LineFeed) | loneCarriageReturns);
}

// The unit at byte k of a UTF-16 block, or next past its whole units.
int unitOf(const char* bytes, size_t length, size_t k, int next, TextEncoding encoding)
{
    if (k + 1 >= length)
        return next;
    return utf16Unit(reinterpret_cast<const unsigned char*>(bytes + k),
                     encoding == TextEncoding::Utf16Be);
}

// Whether the unit at byte k of a UTF-16 block ends a line.
bool unitEndsLineAt(const char* bytes, size_t length, size_t k, int next, TextEncoding encoding)
{
    return startsLine(unitOf(bytes, length, k, next, encoding),
                      unitOf(bytes, length, k + 2, next, encoding));
}

// Eight units at a time while the unit after them lies in the block too, each line end a one
// in its lane, the lanes summed before they can overflow; then a unit at a time.
uint64_t countUnitLineEnds(const char* bytes, size_t length, int next, TextEncoding encoding)
{
    const bool swapped =
        (encoding == TextEncoding::Utf16Be) != (std::endian::native == std::endian::big);
    const UnitLanes lineFeeds = UnitLanes{} + LineFeed;
    const UnitLanes carriageReturns = UnitLanes{} + CarriageReturn;
    uint64_t ends = 0;
    size_t k = 0;
    while (k + LaneCount + 2 <= length) {
        UnitLanes counts{};
        for (int rounds = 0; rounds < UnitLaneLimit && k + LaneCount + 2 <= length;
             ++rounds, k += LaneCount) {
            const UnitLanes units = unitLanesAt(bytes, k, swapped);
            const UnitLanes following = unitLanesAt(bytes, k + 2, swapped);
            counts -= reinterpret_cast<UnitLanes>(
                (units == lineFeeds) | ((units == carriageReturns) & (following != lineFeeds)));
        }
        uint16_t lanes[LaneCount / 2];
        std::memcpy(lanes, &counts, sizeof lanes);
        for (const uint16_t lane : lanes)
            ends += lane;
    }
    for (; k + 1 < length; k += 2)
        ends += unitEndsLineAt(bytes, length, k, next, encoding) ? 1 : 0;
    return ends;
}

size_t afterUnitLineEnds(const char* bytes, size_t length, int next, uint64_t wanted,
                         uint64_t& passed, TextEncoding encoding)
{
    passed = 0;
    for (size_t k = 0; k + 1 < length; k += 2)
        if (unitEndsLineAt(bytes, length, k, next, encoding) && ++passed == wanted)
            return k + 2;
    return length;
}

size_t beforeUnitLineEnds(const char* bytes, size_t length, int next, uint64_t wanted,
                          uint64_t& passed, TextEncoding encoding)
{
    passed = 0;
    for (size_t k = length / 2 * 2; k >= 2; k -= 2)
        if (unitEndsLineAt(bytes, length, k - 2, next, encoding) && ++passed == wanted)
            return k;
    return 0;
}

} // namespace

uint64_t countLineEnds(const char* bytes, size_t length, int next, TextEncoding encoding)
{
    if (isUtf16(encoding))
        return countUnitLineEnds(bytes, length, next, encoding);
    const Lanes lineFeeds = Lanes{} + LineFeed;
    const Lanes carriageReturns = Lanes{} + CarriageReturn;
    uint64_t ends = 0;
    size_t k = 0;
    // Rounds of sixteen bytes while the byte after them lies in the block too.
    while (k + LaneCount < length) {
        Lanes counts{};
        for (int rounds = 0; rounds < LaneLimit && k + LaneCount < length;
             ++rounds, k += LaneCount) {
            const Lanes block = lanesAt(bytes, k);
            const Lanes following = lanesAt(bytes, k + 1);
            counts -= reinterpret_cast<Lanes>(
                (block == lineFeeds) | ((block == carriageReturns) & (following != lineFeeds)));
        }
        uint64_t halves[2];
        std::memcpy(halves, &counts, sizeof halves);
        ends += laneSum(halves[0]) + laneSum(halves[1]);
    }
    for (; k < length; ++k)
        ends += endsLineAt(bytes, length, k, next) ? 1 : 0;
    return ends;
}

size_t afterLineEnds(const char* bytes, size_t length, int next, uint64_t wanted, uint64_t& passed,
                     TextEncoding encoding)
{
    if (isUtf16(encoding))
        return afterUnitLineEnds(bytes, length, next, wanted, passed, encoding);
    passed = 0;
    size_t k = 0;
    // Whole words while the wanted line end lies beyond them, then byte by byte.
    for (; k + 8 <= length; k += 8) {
        const uint64_t ends = wordLineEnds(bytes, length, k, next);
        if (passed + ends >= wanted)
            break;
        passed += ends;
    }
    for (; k < length; ++k) {
        if (!endsLineAt(bytes, length, k, next))
            continue;
        if (++passed == wanted)
            return k + 1;
    }
    return length;
}

size_t beforeLineEnds(const char* bytes, size_t length, int next, uint64_t wanted, uint64_t& passed,
                      TextEncoding encoding)
{
    if (isUtf16(encoding))
        return beforeUnitLineEnds(bytes, length, next, wanted, passed, encoding);
    passed = 0;
    size_t k = length;
    for (; k >= 8; k -= 8) {
        const uint64_t ends = wordLineEnds(bytes, length, k - 8, next);
        if (passed + ends >= wanted)
            break;
        passed += ends;
    }
    for (; k > 0; --k) {
        if (!endsLineAt(bytes, length, k - 1, next))
            continue;
        if (++passed == wanted)
            return k;
    }
    return 0;
}

bool endsWithLineEnd(const char* bytes, size_t length, int next, TextEncoding encoding)
{
    if (isUtf16(encoding))
        return length >= 2 && unitEndsLineAt(bytes, length, length / 2 * 2 - 2, next, encoding);
    return length > 0 && endsLineAt(bytes, length, length - 1, next);
}

bool endsWithCarriageReturn(const char* bytes, size_t length, TextEncoding encoding)
{
    if (isUtf16(encoding))
        return length >= 2 &&
               unitOf(bytes, length, length / 2 * 2 - 2, NoByte, encoding) == CarriageReturn;
    return length > 0 && bytes[length - 1] == CarriageReturn;
}

bool startsWithLineFeed(const char* bytes, size_t length, TextEncoding encoding)
{
    if (isUtf16(encoding))
        return unitOf(bytes, length, 0, NoByte, encoding) == LineFeed;
    return length > 0 && bytes[0] == LineFeed;
}

uint64_t linesOfFile(uint64_t lineEnds, bool lastEndsLine, bool empty)
{
    if (empty)
        return 0;
    return lastEndsLine ? lineEnds : lineEnds + 1;
}
