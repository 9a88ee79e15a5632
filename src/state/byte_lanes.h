// Sixteen bytes taken at once, with the compiler's vector extension (SSE2 on x86-64): the one
// home of the vector types the block scans use (the find's candidate filter, the UTF-16
// needle, the line count), and their load and test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

using Lanes = unsigned char __attribute__((vector_size(16)));
using LaneMask = signed char __attribute__((vector_size(16))); // all ones where lanes equal
constexpr size_t LaneCount = sizeof(Lanes);

// The sixteen bytes at bytes[at], which must all lie in the block.
inline Lanes lanesAt(const char* bytes, size_t at)
{
    Lanes lanes;
    std::memcpy(&lanes, bytes + at, LaneCount);
    return lanes;
}

// Whether any lane of a mask is marked.
inline bool anyLane(const LaneMask& lanes)
{
    uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}
