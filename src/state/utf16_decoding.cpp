// The UTF-16 decoder of the rows of a UTF-16 file, and the narrowing of its probes.
#include "state/utf16_decoding.h"

namespace
{

constexpr int32_t HighFirst = 0xD800;
constexpr int32_t LowFirst = 0xDC00;
constexpr int32_t LowLast = 0xDFFF;

} // namespace

int32_t utf16Unit(const unsigned char* bytes, bool bigEndian)
{
    return bigEndian ? bytes[0] << 8 | bytes[1] : bytes[1] << 8 | bytes[0];
}

DecodedUnits decodeUtf16(const unsigned char* bytes, int32_t available, bool bigEndian)
{
    if (available < 2)
        return {ReplacementCharacter, 1};
    const int32_t unit = utf16Unit(bytes, bigEndian);
    if (unit < HighFirst || unit > LowLast)
        return {static_cast<char32_t>(unit), 2};
    if (unit >= LowFirst || available < 4)
        return {ReplacementCharacter, 2};
    const int32_t low = utf16Unit(bytes + 2, bigEndian);
    if (low < LowFirst || low > LowLast)
        return {ReplacementCharacter, 2};
    const auto code =
        static_cast<char32_t>(0x10000 + ((unit - HighFirst) << 10) + (low - LowFirst));
    return {code, 4};
}

size_t narrowUtf16(const unsigned char* bytes, size_t length, bool bigEndian, unsigned char* out)
{
    // Unit i is read before byte i is written, and i never passes 2 i, so the text may narrow
    // in place.
    const size_t units = length / 2;
    for (size_t i = 0; i < units; ++i) {
        const int32_t unit = utf16Unit(bytes + 2 * i, bigEndian);
        out[i] = unit < 0x80 ? static_cast<unsigned char>(unit) : NarrowedOther;
    }
    if (length % 2 != 0)
        out[units] = NarrowedOther;
    return (length + 1) / 2;
}

int32_t utf8Length(char32_t code)
{
    if (code < 0x80)
        return 1;
    if (code < 0x800)
        return 2;
    return code < 0x10000 ? 3 : 4;
}
