// UTF-16 bytes of a test's text, in either byte order, and its UTF-8 twin, for the UTF-16
// fixtures.
#pragma once

#include <string>
#include <string_view>

#include "state/utf8_decoding.h"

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

// The UTF-8 bytes of `text`, whose surrogates are paired.
inline std::string utf8Of(std::u16string_view text)
{
    std::string bytes;
    for (size_t k = 0; k < text.size(); ++k) {
        char32_t code = text[k];
        if (code >= 0xD800 && code < 0xDC00)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++k] - 0xDC00);
        unsigned char out[4] = {};
        bytes.append(reinterpret_cast<char*>(out), static_cast<size_t>(encodeUtf8(code, out)));
    }
    return bytes;
}
