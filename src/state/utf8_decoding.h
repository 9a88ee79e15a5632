// Decoding UTF-8 row bytes one character at a time, and the rule that tells a UTF-8 file.
// A "character" is one valid sequence, or one byte of an invalid one, which then stands for
// its Windows-1252 character so that nothing in the row is hidden.
#pragma once

#include <cstdint>

constexpr int32_t Utf8SampleBytes = 65536; // the bytes at a file's start that decide

struct DecodedCharacter {
    char32_t code;
    int32_t bytes; // bytes taken, 1 to 4
    bool valid;    // false: one byte shown as its Windows-1252 character
};

// The character at bytes[0] of a text with `available` bytes (at least 1) (pure). Overlong
// forms, surrogates, code points past U+10FFFF and sequences cut by the text's end are
// invalid.
DecodedCharacter decodeUtf8(const unsigned char* bytes, int32_t available);

// The Windows-1252 character of a byte (pure).
char32_t windows1252Character(unsigned char byte);

// The character a row shows at bytes[0] (`available` at least 1): decoded as UTF-8 in a
// UTF-8 file, else the byte's own Windows-1252 character, taken as valid (pure).
DecodedCharacter rowCharacter(const unsigned char* bytes, int32_t available, bool utf8);

// Whether a file whose first bytes are `sample` reads as UTF-8 (pure): it starts with the
// byte-order mark, or the sample holds no invalid UTF-8 sequence (plain ASCII and an empty
// sample are UTF-8: a letter may come later, and an invalid byte still shows as its
// Windows-1252 character). A sequence cut by the sample's end counts as valid, since the file
// goes on or is still being written.
bool isUtf8Sample(const unsigned char* sample, int32_t length);

// Writes a valid character (not a surrogate, at most U+10FFFF) as 1 to 4 UTF-8 bytes; gives
// the count (pure).
int32_t encodeUtf8(char32_t code, unsigned char* out);

// Writes a character as wide-text units (two for a surrogate pair where wchar_t is 16 bits);
// gives the count.
int32_t wideUnits(char32_t code, wchar_t* out);
