// Windows-1252, the ANSI code page of the layer: one byte is one character. Bytes 0x80 to 0x9F
// carry the characters of the table; every other byte is the Unicode value of the same number.
// The five bytes the code page leaves undefined map to the control characters of their value.
// Shared by the POSIX layer's ANSI code page and the core's display of bytes that are not UTF-8,
// which must be the same on every platform whatever its own ANSI code page.
#pragma once

#include <array>

constexpr std::array<wchar_t, 32> CodePage1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character of a byte.
constexpr wchar_t codePage1252Character(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? CodePage1252High[byte - 0x80]
                                        : static_cast<wchar_t>(byte);
}

// How many bytes stand for characters above U+00FF.
constexpr int codePage1252CharactersAboveLatin1()
{
    int count = 0;
    for (const wchar_t character : CodePage1252High)
        count += character > 0xFF ? 1 : 0;
    return count;
}
