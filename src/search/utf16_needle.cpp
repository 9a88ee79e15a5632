// The UTF-16 find's needle: the text's longest blank-free run as units, and its search with
// memchr on its rarest byte and a compare at each even place.
#include "search/utf16_needle.h"

#include <cstddef>
#include <cstring>

#include "state/utf8_decoding.h"

namespace
{

constexpr char32_t Blank = 0x20;

// Writes the character's units in the byte order; gives the bytes written.
int32_t writeUnits(char32_t code, bool bigEndian, unsigned char* out)
{
    const int32_t count = code >= 0x10000 ? 2 : 1;
    const uint32_t units[2] = {count == 2 ? 0xD800 + ((code - 0x10000) >> 10)
                                          : static_cast<uint32_t>(code),
                               count == 2 ? 0xDC00 + ((code - 0x10000) & 0x3FF) : 0};
    for (ptrdiff_t k = 0; k < count; ++k) {
        out[2 * k] = static_cast<unsigned char>(bigEndian ? units[k] >> 8 : units[k] & 0xFF);
        out[2 * k + 1] = static_cast<unsigned char>(bigEndian ? units[k] & 0xFF : units[k] >> 8);
    }
    return 2 * count;
}

} // namespace

void utf16NeedleOf(const Matcher& matcher, bool bigEndian, Utf16Needle& needle)
{
    needle.length = 0;
    needle.anchor = 0;
    if (matcher.mode != MatchMode::Exact || matcher.syntax != MatchSyntax::Literal ||
        !matcher.findable)
        return;
    const auto* text = reinterpret_cast<const unsigned char*>(matcher.source);
    const auto length = static_cast<int32_t>(std::strlen(matcher.source));
    unsigned char run[sizeof needle.bytes];
    int32_t runLength = 0;
    for (int32_t at = 0; at <= length;) {
        const DecodedCharacter c =
            at < length ? decodeUtf8(text + at, length - at) : DecodedCharacter{Blank, 1, true};
        if (c.code == Blank) {
            if (runLength > needle.length) {
                std::memcpy(needle.bytes, run, static_cast<size_t>(runLength));
                needle.length = runLength;
            }
            runLength = 0;
        } else if (runLength + 4 <= static_cast<int32_t>(sizeof run)) {
            runLength += writeUnits(c.code, bigEndian, run + runLength);
        }
        at += c.bytes;
    }
    while (needle.anchor < needle.length && needle.bytes[needle.anchor] == 0)
        ++needle.anchor;
    if (needle.anchor == needle.length)
        needle.length = 0;
}

void chooseUtf16Anchor(Utf16Needle& needle, const char* sample, size_t sampleLength)
{
    size_t counts[256] = {};
    for (size_t k = 0; k < sampleLength; ++k)
        ++counts[static_cast<unsigned char>(sample[k])];
    for (int32_t k = 0; k < needle.length; ++k)
        if (needle.bytes[k] != 0 && counts[needle.bytes[k]] < counts[needle.bytes[needle.anchor]])
            needle.anchor = k;
}

size_t nextUtf16Needle(const Utf16Needle& needle, const char* bytes, size_t from, size_t length)
{
    const auto size = static_cast<size_t>(needle.length);
    const auto anchor = static_cast<size_t>(needle.anchor);
    if (size == 0 || length < size)
        return length;
    for (size_t at = from + anchor; at + size - anchor <= length;) {
        const void* hit =
            std::memchr(bytes + at, needle.bytes[anchor], length - (size - anchor) + 1 - at);
        if (hit == nullptr)
            return length;
        const auto found = static_cast<size_t>(static_cast<const char*>(hit) - bytes);
        const size_t start = found - anchor;
        if (start % 2 == 0 && std::memcmp(bytes + start, needle.bytes, size) == 0)
            return start;
        at = found + 1;
    }
    return length;
}
