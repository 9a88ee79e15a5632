// UTF-16 bytes of a test's text, in either byte order, for the UTF-16 fixtures.
#pragma once

#include <string>
#include <string_view>

// The code units of `text` as bytes, low byte first unless bigEndian.
inline std::string utf16Bytes(std::u16string_view text, bool bigEndian = false)
{
    std::string bytes;
    for (const char16_t unit : text) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}
