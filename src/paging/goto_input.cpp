// Reading the prompt's text: whole numbers in decimal or hex without overflow, the decimals
// of a share, and the time forms through typedTime.
#include "paging/goto_input.h"

#include <cstring>

const char GotoHelpNote[] = "go to: line, 42%, @offset, @0x7b or 14:05";

namespace
{

constexpr uint64_t MaxNumber = ~uint64_t{0};
constexpr int32_t FractionDecimals = 4;

// The value of a digit in base 16 (either case), -1 for any other byte.
int32_t hexValue(char c)
{
    constexpr char Digits[] = "0123456789abcdef";
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const char* at = lower == '\0' ? nullptr : std::strchr(Digits, lower);
    return at == nullptr ? -1 : static_cast<int32_t>(at - Digits);
}

// The whole text as a number in base 10 or 16; false when empty, another byte or too big.
bool wholeNumber(const char* text, int32_t length, uint64_t base, uint64_t& value)
{
    if (length <= 0)
        return false;
    value = 0;
    for (int32_t k = 0; k < length; ++k) {
        const int32_t digit = hexValue(text[k]);
        if (digit < 0 || static_cast<uint64_t>(digit) >= base)
            return false;
        if (value > (MaxNumber - static_cast<uint64_t>(digit)) / base)
            return false;
        value = value * base + static_cast<uint64_t>(digit);
    }
    return true;
}

// "42", "42.5" or "42.1234" before the percent sign, in millionths of the whole.
bool fraction(const char* text, int32_t length, uint64_t& millionths)
{
    int32_t point = 0;
    while (point < length && text[point] != '.')
        ++point;
    uint64_t whole = 0;
    if (!wholeNumber(text, point, 10, whole) || whole > 100)
        return false;
    uint64_t decimals = 0;
    const int32_t decimalCount = point < length ? length - point - 1 : 0;
    if (point < length && (decimalCount == 0 || decimalCount > FractionDecimals ||
                           !wholeNumber(text + point + 1, decimalCount, 10, decimals)))
        return false;
    for (int32_t k = decimalCount; k < FractionDecimals; ++k)
        decimals *= 10;
    millionths = whole * 10000 + decimals;
    return millionths <= FractionWhole;
}

} // namespace

GotoRequest gotoRequestOf(const char* text, int32_t length)
{
    GotoRequest request{GotoKind::Invalid, 0, Timestamp{}};
    while (length > 0 && text[0] == ' ') {
        ++text;
        --length;
    }
    while (length > 0 && text[length - 1] == ' ')
        --length;
    if (length == 0)
        return request;
    if (text[0] == '@') {
        const bool hex = length > 3 && text[1] == '0' && (text[2] == 'x' || text[2] == 'X');
        if (hex ? wholeNumber(text + 3, length - 3, 16, request.number)
                : wholeNumber(text + 1, length - 1, 10, request.number))
            request.kind = GotoKind::Offset;
        return request;
    }
    if (text[length - 1] == '%') {
        if (fraction(text, length - 1, request.number))
            request.kind = GotoKind::Fraction;
        return request;
    }
    if (wholeNumber(text, length, 10, request.number)) {
        if (request.number > 0)
            request.kind = GotoKind::Line;
        return request;
    }
    if (typedTime(text, length, request.time))
        request.kind = GotoKind::Time;
    return request;
}
