// Wide text one character at a time: surrogate pairs combined where wchar_t is 16 bits.
#include "state/wide_decoding.h"

#include <type_traits>

namespace
{

constexpr bool WideIsUtf16 = sizeof(wchar_t) == 2;

bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t pairCode(char32_t high, char32_t low)
{
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

char32_t unitCode(wchar_t unit)
{
    // Goes through the unsigned type first, so a signed wchar_t is not sign-extended into a huge
    // code.
    return static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(unit));
}

} // namespace

WideCharacter decodeWide(const wchar_t* text, size_t available)
{
    const char32_t first = unitCode(text[0]);
    // `available` is tested before text[1] is read; a high half at the end stands for itself.
    if (WideIsUtf16 && isHighSurrogate(first) && available >= 2 &&
        isLowSurrogate(unitCode(text[1])))
        return WideCharacter{pairCode(first, unitCode(text[1])), 2};
    return WideCharacter{first, 1};
}

char32_t typedCharacterOf(wchar_t unit, wchar_t& pendingHigh)
{
    const char32_t code = unitCode(unit);
    const char32_t high = unitCode(pendingHigh);
    // Cleared for every unit, so a high half followed by anything but a low half is dropped and
    // that unit is given alone.
    pendingHigh = 0;
    if (WideIsUtf16 && isHighSurrogate(code)) {
        pendingHigh = unit;
        return 0;
    }
    if (WideIsUtf16 && high != 0 && isLowSurrogate(code))
        return pairCode(high, code);
    return code;
}
