// Sixteen bytes taken at once, with the compiler's vector extension (SSE2 on x86-64): the one
// home of the vector types the block scans use (the find's candidate filter, the UTF-16
// needle, the line count in bytes and in UTF-16 units), and their loads and test.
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

// Eight UTF-16 code units taken at once, as their values whatever the file's byte order.
using UnitLanes = uint16_t __attribute__((vector_size(16)));

// The eight units at bytes[at], which must all lie in the block; swapped when the file's byte
// order is not the machine's.
inline UnitLanes unitLanesAt(const char* bytes, size_t at, bool swapped)
{
    UnitLanes units;
    std::memcpy(&units, bytes + at, sizeof units);
    return swapped ? static_cast<UnitLanes>((units << 8) | (units >> 8)) : units;
}

// Whether any lane of a mask is marked.
inline bool anyLane(const LaneMask& lanes)
{
    uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}
