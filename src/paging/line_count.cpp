// The line count's rule over a block: the bytes are taken sixteen at a time (eight in the
// searches for the n-th line end), each byte that ends a line giving a one in its lane, and
// the lanes summed before they can overflow.
#include "paging/line_count.h"

#include <cstring>

namespace
{

constexpr unsigned char LineFeed = 0x0A;
constexpr uint64_t LowBytes = 0x0101010101010101ULL;
constexpr uint64_t LowSeven = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t EvenLanes = 0x00FF00FF00FF00FFULL;
constexpr int LaneLimit = 255; // rounds counted in byte lanes before the lanes are summed

// Sixteen bytes compared at once (the compiler's vector extension: SSE2 on x86-64).
using Lanes = unsigned char __attribute__((vector_size(16)));
constexpr size_t LaneCount = sizeof(Lanes);

bool endsLine(unsigned char byte)
{
    return byte == LineFeed;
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

} // namespace

uint64_t countLineEnds(const char* bytes, size_t length)
{
    const Lanes lineFeeds = Lanes{} + LineFeed;
    uint64_t ends = 0;
    size_t k = 0;
    while (k + LaneCount <= length) {
        // Each byte lane counts the line ends in its lane, up to 255, then the lanes are summed.
        Lanes counts{};
        for (int rounds = 0; rounds < LaneLimit && k + LaneCount <= length;
             ++rounds, k += LaneCount) {
            Lanes block;
            std::memcpy(&block, bytes + k, LaneCount);
            counts -= reinterpret_cast<Lanes>(block == lineFeeds);
        }
        uint64_t halves[2];
        std::memcpy(halves, &counts, sizeof halves);
        ends += laneSum(halves[0]) + laneSum(halves[1]);
    }
    for (; k < length; ++k)
        ends += endsLine(static_cast<unsigned char>(bytes[k])) ? 1 : 0;
    return ends;
}

size_t afterLineEnds(const char* bytes, size_t length, uint64_t wanted, uint64_t& passed)
{
    passed = 0;
    size_t k = 0;
    // Whole words while the wanted line end lies beyond them, then byte by byte.
    for (; k + 8 <= length; k += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + k, sizeof word);
        const uint64_t ends = laneSum(lanesEqual(word, LineFeed));
        if (passed + ends >= wanted)
            break;
        passed += ends;
    }
    for (; k < length; ++k) {
        if (!endsLine(static_cast<unsigned char>(bytes[k])))
            continue;
        if (++passed == wanted)
            return k + 1;
    }
    return length;
}

size_t beforeLineEnds(const char* bytes, size_t length, uint64_t wanted, uint64_t& passed)
{
    passed = 0;
    size_t k = length;
    for (; k >= 8; k -= 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + k - 8, sizeof word);
        const uint64_t ends = laneSum(lanesEqual(word, LineFeed));
        if (passed + ends >= wanted)
            break;
        passed += ends;
    }
    for (; k > 0; --k) {
        if (!endsLine(static_cast<unsigned char>(bytes[k - 1])))
            continue;
        if (++passed == wanted)
            return k;
    }
    return 0;
}

uint64_t linesOfFile(uint64_t lineEnds, bool lastEndsLine, bool empty)
{
    if (empty)
        return 0;
    return lastEndsLine ? lineEnds : lineEnds + 1;
}
