// UTF-16 bytes of a test's text, in either byte order, its UTF-8 twin and random UTF-16 text,
// for the UTF-16 fixtures.
#pragma once

#include <cstdint>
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

// Random text of ASCII, Latin, CJK and a character past the basic plane (a surrogate pair),
// ended by LF, CR LF and lone CRs, at least `length` units long.
inline std::u16string randomUtf16Text(uint32_t& seed, size_t length)
{
    static const char16_t* const pieces[] = {u"a",  u"bc",        u"\u00FC", u"\u6771\u4EAC",
                                             u"\r", u"\n",        u"\r\n",   u"abcdefghijklmnop",
                                             u" ",  u"\U0001F600"};
    std::u16string text;
    while (text.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        text += pieces[(seed >> 8) % 10];
    }
    return text;
}
