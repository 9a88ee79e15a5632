// The UTF-8 decoder of the rows and the detection rule of UTF-8 files.
#include "state/utf8_decoding.h"

#include "platform/win32.h"

namespace
{

constexpr bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The sequence length a lead byte announces and the range its second byte must lie in,
// which rules out overlong forms, surrogates and code points past U+10FFFF.
struct LeadRule {
    int32_t length; // 0: not a lead byte
    unsigned char secondLow;
    unsigned char secondHigh;
};

constexpr LeadRule leadRule(unsigned char b)
{
    // C0 and C1 fall through to length 0, since they could only carry code points below 0x80: C1
    // BF would be an overlong 0x7F.
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF};
    // ED is tested ahead of the E1 to EF range, which contains it; under that range ED A0 80 would
    // pass as the surrogate U+D800.
    if (b == 0xED)
        return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {3, 0x80, 0xBF};
    if (b == 0xF0)
        return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {4, 0x80, 0xBF};
    // F4 8F BF BF is U+10FFFF, the last code point, so a second byte of 0x90 or more is refused.
    if (b == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Whether the first `available` bytes of a sequence, fewer than it needs, could begin it.
bool isValidPrefix(const unsigned char* bytes, int32_t available, const LeadRule& rule)
{
    if (rule.length == 0)
        return false;
    // A lead byte alone has no second byte to test, so it passes; E0 80 is refused although its
    // third byte is absent.
    if (available >= 2 && (bytes[1] < rule.secondLow || bytes[1] > rule.secondHigh))
        return false;
    for (int32_t k = 2; k < available; ++k)
        if (!isContinuation(bytes[k]))
            return false;
    return true;
}

// Takes one byte whatever length the lead announced, so decoding resumes at the very next byte: C3
// 41 gives one invalid byte, then the letter A.
DecodedCharacter invalidByte(unsigned char b)
{
    return {windows1252Character(b), 1, false};
}

} // namespace

char32_t windows1252Character(unsigned char byte)
{
    return static_cast<char32_t>(codePage1252Character(byte));
}

DecodedCharacter rowCharacter(const unsigned char* bytes, int32_t available, bool utf8)
{
    if (utf8)
        return decodeUtf8(bytes, available);
    return {windows1252Character(bytes[0]), 1, true};
}

DecodedCharacter decodeUtf8(const unsigned char* bytes, int32_t available)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return {lead, 1, true};
    const LeadRule rule = leadRule(lead);
    // This test comes before any read past the lead: it keeps bytes[1] and the loop below within
    // `available`.
    if (rule.length == 0 || available < rule.length)
        return invalidByte(lead);
    if (bytes[1] < rule.secondLow || bytes[1] > rule.secondHigh)
        return invalidByte(lead);
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // starts as 0x2, becomes 0x82, then 0x20AC.
    char32_t code = lead & (0x7F >> rule.length);
    for (int32_t k = 1; k < rule.length; ++k) {
        if (!isContinuation(bytes[k]))
            return invalidByte(lead);
        code = (code << 6) | (bytes[k] & 0x3F);
    }
    return {code, rule.length, true};
}

bool isUtf8Sample(const unsigned char* sample, int32_t length)
{
    if (length >= 3 && sample[0] == 0xEF && sample[1] == 0xBB && sample[2] == 0xBF)
        return true;
    for (int32_t at = 0; at < length;) {
        const DecodedCharacter c = decodeUtf8(sample + at, length - at);
        if (!c.valid) {
            // decodeUtf8 reports a cut sequence and a wrong one alike, so the rule is looked up
            // again. With E2 82 left, 3 > 2 and the prefix holds: true. With C3 41 left, 2 > 2
            // fails: false.
            const LeadRule rule = leadRule(sample[at]);
            // A sequence cut by the sample's end is valid as far as it goes.
            return rule.length > length - at && isValidPrefix(sample + at, length - at, rule);
        }
        at += c.bytes;
    }
    return true;
}

int32_t wideUnits(char32_t code, wchar_t* out)
{
    if constexpr (sizeof(wchar_t) == 2) {
        if (code >= 0x10000) {
            // The 20 bits left after the subtraction split into two tens: U+1F600 gives 0xF600, so
            // the units are D83D and DE00.
            const char32_t v = code - 0x10000;
            out[0] = static_cast<wchar_t>(0xD800 + (v >> 10));
            out[1] = static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
            return 2;
        }
    }
    out[0] = static_cast<wchar_t>(code);
    return 1;
}

// Tests the ranges in rising order, so the first that fits gives the shortest form: U+20AC becomes
// E2 82 AC. `out` needs room for 4 bytes at most.
int32_t encodeUtf8(char32_t code, unsigned char* out)
{
    if (code < 0x80) {
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 4;
}
