// Bounded wide-text helpers.
#include "state/text.h"

size_t wideLength(const wchar_t* text, size_t capacity)
{
    size_t n = 0;
    while (n < capacity && text[n] != L'\0')
        ++n;
    return n;
}

void copyWide(wchar_t* target, size_t capacity, const wchar_t* source)
{
    if (capacity == 0)
        return;
    size_t n = 0;
    // n + 1 keeps a place for the NUL: capacity 4 takes at most 3 characters.
    for (; n + 1 < capacity && source[n] != L'\0'; ++n)
        target[n] = source[n];
    target[n] = L'\0';
}

void appendWide(wchar_t* target, size_t capacity, const wchar_t* source)
{
    size_t used = wideLength(target, capacity);
    // With no NUL within capacity, used equals capacity and target stays unchanged.
    if (used < capacity)
        copyWide(target + used, capacity - used, source);
}

void appendNumber(wchar_t* target, size_t capacity, uint32_t value)
{
    wchar_t digits[12] = {};
    // Digits fill from the back, lowest first, before the NUL at index 11: 407 leaves n at 8.
    size_t n = sizeof digits / sizeof digits[0] - 1;
    // The body runs once even for 0, which gives "0".
    do {
        digits[--n] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0 && n > 0);
    appendWide(target, capacity, digits + n);
}
