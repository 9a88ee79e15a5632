// Decoding UTF-16 text one character at a time, in either byte order: a character is one code
// unit, or the two of a surrogate pair; an unpaired surrogate, or a last byte without its
// pair, is one U+FFFD. And the narrowing of a text to one byte a unit, for the rules that read
// only ASCII and line ends.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr char32_t ByteOrderMark = 0xFEFF;

struct DecodedUnits {
    char32_t code; // the character, ReplacementCharacter for an invalid unit
    int32_t bytes; // bytes taken: 2, 4 for a surrogate pair, 1 for a lone last byte
};

// The code unit at bytes[0] and bytes[1] (pure).
int32_t utf16Unit(const unsigned char* bytes, bool bigEndian);

// The character at bytes[0] of a text of `available` bytes (at least 1) (pure). A high
// surrogate whose low half lies past `available` is unpaired.
DecodedUnits decodeUtf16(const unsigned char* bytes, int32_t available, bool bigEndian);

// The byte a narrowed text holds for a unit that is not ASCII: no ASCII byte, so no rule over
// ASCII reads it as a digit, a letter, a separator or a line end.
constexpr unsigned char NarrowedOther = 0x80;

// A text of `length` bytes narrowed to one byte a code unit, written to `out` (pure): a unit
// below 0x80 as that byte (LF and CR among them), every other unit, a surrogate half included,
// and a last byte without its pair as NarrowedOther. Gives the bytes written, (length + 1) /
// 2; byte i stands for the unit at 2 i. `out` may be `bytes` itself: the text narrows in place.
size_t narrowUtf16(const unsigned char* bytes, size_t length, bool bigEndian, unsigned char* out);

// The bytes of the UTF-8 form of a character (pure): 1 to 4; U+FFFD takes 3.
int32_t utf8Length(char32_t code);
