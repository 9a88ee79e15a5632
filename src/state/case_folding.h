// Case folding for any-case matching: Unicode's simple case folding (one character to one
// character, the C and S mappings) of the Latin, Greek and Cyrillic letters, and the same
// folding over the bytes of Windows-1252. A character's "forms" are every character that
// folds to the same character as it does.
#pragma once

#include <cstdint>

// The character's simple case folding: the lower-case form for most letters, itself for any
// character outside the covered blocks (U+0000..U+024F, U+0370..U+052F, U+1C80..U+1C8F,
// U+1E00..U+1FFF, U+2100..U+214F) or without a folding (pure).
char32_t simpleFold(char32_t code);

// The most forms one folded character has (the letter, its capital, and variants such as
// the Greek final sigma or the Kelvin sign).
constexpr int32_t MostCaseForms = 4;

// Every character whose simpleFold is `folded` (which must be a folded character), written
// to forms, `folded` first; gives the count, 1 to MostCaseForms (pure).
int32_t caseForms(char32_t folded, char32_t* forms);

// The byte of a character in Windows-1252, or -1 when the code page has none (pure).
int32_t windows1252Byte(char32_t code);

// The Windows-1252 byte whose character is the simple case folding of this byte's character,
// when the code page holds it; the byte itself otherwise (pure). So 'A' folds to 'a', 0xC0
// (A grave) to 0xE0, 0x8A (S caron) to 0x9A, 0x9F (Y diaeresis) to 0xFF, and 0xB5 (micro
// sign, which folds to the Greek mu) stays.
unsigned char windows1252Fold(unsigned char byte);
