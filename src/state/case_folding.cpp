// The stand-in folding table: ranges of capitals with the distance to their small letters,
// and the pairs that alternate capital, small in one block.
#include "state/case_folding.h"

#include "state/utf8_decoding.h"

namespace
{

// Capitals from first to last fold by adding `distance`.
struct FoldRange {
    char32_t first;
    char32_t last;
    char32_t distance;
};

constexpr FoldRange foldRanges[] = {
    {U'A', U'Z', 0x20},     {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x0391, 0x03A1, 0x20},
    {0x03A3, 0x03AB, 0x20}, {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20},
};

// Blocks where an even capital is followed by its small letter (odd: starting odd).
struct FoldPairs {
    char32_t first; // the first capital
    char32_t last;  // the last small letter
};

constexpr FoldPairs foldPairs[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177},
    {0x0179, 0x017E}, {0x0460, 0x0481}, {0x048A, 0x04BF},
};

// Single characters that fold elsewhere.
constexpr char32_t foldSingles[][2] = {
    {0x00B5, 0x03BC}, {0x0178, 0x00FF}, {0x017F, U's'},   {0x03C2, 0x03C3},
    {0x1E9E, 0x00DF}, {0x212A, U'k'},   {0x212B, 0x00E5},
};

} // namespace

char32_t simpleFold(char32_t code)
{
    for (const FoldRange& range : foldRanges) {
        if (code >= range.first && code <= range.last)
            return code + range.distance;
    }
    for (const FoldPairs& pairs : foldPairs) {
        if (code >= pairs.first && code <= pairs.last)
            return (code - pairs.first) % 2 == 0 ? code + 1 : code;
    }
    for (const auto& single : foldSingles) {
        if (code == single[0])
            return single[1];
    }
    return code;
}

int32_t windows1252Byte(char32_t code)
{
    // Every byte outside 0x80..0x9F is the character of its own value.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<int32_t>(code);
    for (int32_t byte = 0x80; byte <= 0x9F; ++byte) {
        if (windows1252Character(static_cast<unsigned char>(byte)) == code)
            return byte;
    }
    return -1;
}

unsigned char windows1252Fold(unsigned char byte)
{
    const int32_t folded = windows1252Byte(simpleFold(windows1252Character(byte)));
    return folded < 0 ? byte : static_cast<unsigned char>(folded);
}
