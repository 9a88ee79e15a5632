// The UTF-8 codec of paths, with escapes for bytes that are not valid UTF-8: U+DC80 to
// U+DCFF stand for the bytes 0x80 to 0xFF (bytes below 0x80 are always valid).
#include "platform/posix/utf8_paths.h"

namespace
{
// Adding an invalid byte to this base gives its escape, so 0xFF becomes U+DCFF and encodeUtf8
// subtracts the base to get it back.
constexpr wchar_t EscapeBase = 0xDC00;
constexpr unsigned FirstEscape = 0xDC80;
constexpr unsigned LastEscape = 0xDCFF;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of a sequence led by lead and the smallest and largest value of its second
// byte, which rule out overlong forms, UTF-16 surrogates and values past U+10FFFF.
struct LeadRule {
    size_t length;
    unsigned char secondMin;
    unsigned char secondMax;
};

LeadRule leadRule(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    // Must come before the 0xE1 to 0xEF range, which also holds 0xED. Stopping at 0x9F keeps out
    // U+D800 to U+DFFF, so no valid sequence can decode to an escape.
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}
} // namespace

size_t decodeUtf8(const unsigned char* text, size_t length, wchar_t* character)
{
    unsigned char lead = text[0];
    *character = static_cast<wchar_t>(lead);
    if (lead < 0x80)
        return 1;
    LeadRule rule = leadRule(lead);
    // The length test runs before text[1] is read, so a sequence cut off by the end of the input
    // counts as invalid and is not read past.
    bool valid = rule.length != 0 && rule.length <= length && text[1] >= rule.secondMin &&
                 text[1] <= rule.secondMax;
    for (size_t i = 2; valid && i < rule.length; ++i)
        valid = isContinuation(text[i]);
    // Only the lead is consumed; decoding resumes at the very next byte, so a valid character
    // behind a broken sequence is kept.
    if (!valid) {
        *character = static_cast<wchar_t>(EscapeBase + lead);
        return 1;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC.
    unsigned value = lead & (0x7Fu >> rule.length);
    for (size_t i = 1; i < rule.length; ++i)
        value = (value << 6) | (text[i] & 0x3Fu);
    *character = static_cast<wchar_t>(value);
    return rule.length;
}

size_t encodeUtf8(wchar_t character, unsigned char* out)
{
    auto value = static_cast<unsigned>(character);
    // Must precede the surrogate test below, which covers this range too and would reject the
    // escapes.
    if (value >= FirstEscape && value <= LastEscape) {
        out[0] = static_cast<unsigned char>(value - EscapeBase);
        return 1;
    }
    if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    if (value < 0x80) {
        out[0] = static_cast<unsigned char>(value);
        return 1;
    }
    size_t length = value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
    constexpr unsigned char leadMarks[5] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (size_t i = length - 1; i > 0; --i) {
        out[i] = static_cast<unsigned char>(0x80 | (value & 0x3F));
        value >>= 6;
    }
    out[0] = static_cast<unsigned char>(leadMarks[length] | value);
    return length;
}

size_t pathBytesToWide(const char* bytes, wchar_t* out, size_t capacity)
{
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    size_t remaining = 0;
    while (text[remaining] != 0)
        ++remaining;
    size_t count = 0;
    while (remaining > 0) {
        wchar_t character = 0;
        size_t used = decodeUtf8(text, remaining, &character);
        // Characters past the capacity are still counted. With capacity 4 and six characters,
        // three are stored, the NUL goes to index 3 and 6 is returned.
        if (count + 1 < capacity)
            out[count] = character;
        ++count;
        text += used;
        remaining -= used;
    }
    if (capacity > 0)
        out[count < capacity ? count : capacity - 1] = 0;
    return count;
}

bool widePathToBytes(const wchar_t* wide, char* out, size_t capacity)
{
    size_t length = 0;
    for (; *wide != 0; ++wide) {
        unsigned char encoded[4];
        size_t size = encodeUtf8(*wide, encoded);
        // Using >= keeps one byte free for the NUL: capacity 4 takes three bytes of text. The
        // whole path fails rather than being cut, as a shortened path would name another file.
        if (size == 0 || length + size >= capacity) {
            if (capacity > 0)
                out[0] = 0;
            return false;
        }
        for (size_t i = 0; i < size; ++i)
            out[length++] = static_cast<char>(encoded[i]);
    }
    // Reached with capacity 0 only for an empty path, since the loop rejects the first character
    // otherwise.
    if (capacity == 0)
        return false;
    out[length] = 0;
    return true;
}
