// The detection rule of UTF-16 and UTF-8 files, code-unit alignment and F8's cycle.
#include "state/text_encoding.h"

#include <cstddef>
#include <cstring>

#include "state/utf8_decoding.h"

namespace
{

constexpr int32_t EncodingCount = 4;

// The cycle's order after the detected encoding.
constexpr TextEncoding CycleOrder[EncodingCount] = {TextEncoding::Utf8, TextEncoding::Windows1252,
                                                    TextEncoding::Utf16Le, TextEncoding::Utf16Be};

// Indexed by the enum's value, so the order follows TextEncoding's numbers, not CycleOrder;
// encodingOfName casts an index back.
constexpr const char* EncodingNames[EncodingCount] = {"1252", "UTF-8", "UTF-16LE", "UTF-16BE"};

bool isAsciiText(unsigned char b)
{
    return b == 0x09 || b == 0x0A || b == 0x0D || (b >= 0x20 && b <= 0x7E);
}

} // namespace

TextEncoding looksUtf16(const unsigned char* sample, int32_t length)
{
    const int32_t units = length / 2;
    if (units == 0)
        return TextEncoding::Windows1252;
    int32_t little = 0;
    int32_t big = 0;
    for (ptrdiff_t unit = 0; unit < units; ++unit) {
        const unsigned char first = sample[2 * unit];
        const unsigned char second = sample[2 * unit + 1];
        // One 00 00 unit rules out both orders, however many units were counted before it.
        if (first == 0 && second == 0)
            return TextEncoding::Windows1252;
        little += second == 0 && isAsciiText(first) ? 1 : 0;
        big += first == 0 && isAsciiText(second) ? 1 : 0;
    }
    // Three in four without a division: of 5 units 4 must count, since 12 < 15 but 16 >= 15. A
    // unit adds to one order at most, so both tests cannot pass.
    if (4 * little >= 3 * units)
        return TextEncoding::Utf16Le;
    if (4 * big >= 3 * units)
        return TextEncoding::Utf16Be;
    return TextEncoding::Windows1252;
}

TextEncoding detectEncoding(const unsigned char* sample, int32_t length)
{
    // The mark is tested first because the count can miss it: FF FE 41 00 has one text unit in
    // two, and 4 < 6.
    if (length >= 2 && sample[0] == 0xFF && sample[1] == 0xFE)
        return TextEncoding::Utf16Le;
    if (length >= 2 && sample[0] == 0xFE && sample[1] == 0xFF)
        return TextEncoding::Utf16Be;
    const TextEncoding utf16 = looksUtf16(sample, length);
    // Comes before the UTF-8 test, since 41 00 is valid UTF-8 as well.
    if (utf16 != TextEncoding::Windows1252)
        return utf16;
    return isUtf8Sample(sample, length) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

bool isAsciiSample(const unsigned char* sample, int32_t length)
{
    for (int32_t at = 0; at < length; ++at)
        if (sample[at] > 0x7F)
            return false;
    return true;
}

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

bool storesUtf8Rows(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 || isUtf16(encoding);
}

uint64_t alignedOffset(uint64_t offset, TextEncoding encoding)
{
    // Clears the lowest bit, so 7 becomes 6; the 64-bit one keeps the upper half of a large
    // offset.
    return isUtf16(encoding) ? offset & ~uint64_t{1} : offset;
}

void nextEncodingChoice(TextEncoding& encoding, bool& chosen, TextEncoding detected)
{
    // The first step picks UTF-8 even when that was detected, so only `chosen` may change.
    if (!chosen) {
        encoding = CycleOrder[0];
        chosen = true;
        return;
    }
    // Stops before the last entry: UTF-16BE has no successor and falls through to the detected
    // encoding.
    for (int32_t k = 0; k + 1 < EncodingCount; ++k) {
        if (CycleOrder[k] == encoding) {
            encoding = CycleOrder[k + 1];
            return;
        }
    }
    encoding = detected;
    chosen = false;
}

const char* encodingName(TextEncoding encoding)
{
    return EncodingNames[static_cast<int32_t>(encoding)];
}

bool encodingOfName(const char* name, TextEncoding& encoding)
{
    // The match is exact, case included; without one `encoding` keeps its value.
    for (int32_t k = 0; k < EncodingCount; ++k) {
        if (std::strcmp(name, EncodingNames[k]) == 0) {
            encoding = static_cast<TextEncoding>(k);
            return true;
        }
    }
    return false;
}
