// Case folding for any-case matching: simple case folding (one character to one character)
// of the Latin-1, Latin Extended-A, basic Greek and Cyrillic letters and the Kelvin and
// Angstrom signs, and the same folding over the bytes of Windows-1252. A stand-in with the
// names of the matching work's full table, which replaces it when that work joins.
#pragma once

#include <cstdint>

// The character's simple case folding: the lower-case form of a covered capital, itself
// otherwise (pure).
char32_t simpleFold(char32_t code);

// The byte of a character in Windows-1252, or -1 when the code page has none (pure).
int32_t windows1252Byte(char32_t code);

// The Windows-1252 byte whose character is the simple case folding of this byte's character,
// when the code page holds it; the byte itself otherwise (pure).
unsigned char windows1252Fold(unsigned char byte);
