// Paths between the file system's bytes and wide text. File names are UTF-8 here, but any
// byte string is a valid name: a byte that is not part of valid UTF-8 becomes the wide
// character U+DC00 + byte (an "escape"), and an escape turns back into its byte, so every
// name survives the trip to wide text and back.
#pragma once

#include <cstddef>

// Decodes one character from the bytes at text (length >= 1); an invalid byte is an escape.
// Returns the number of bytes used (1 to 4).
size_t decodeUtf8(const unsigned char* text, size_t length, wchar_t* character);

// Encodes one character into out (room for 4 bytes); an escape gives its byte.
// Returns the number of bytes written, 0 for a surrogate that is not an escape or a value
// beyond U+10FFFF.
size_t encodeUtf8(wchar_t character, unsigned char* out);

// Converts NUL-terminated file-system bytes to wide text, writing at most capacity - 1
// characters and a NUL (nothing when capacity is 0). Returns the length of the whole
// conversion without its NUL, so a result >= capacity means the text was cut.
size_t pathBytesToWide(const char* bytes, wchar_t* out, size_t capacity);

// Converts a NUL-terminated wide path to file-system bytes with a NUL. False (and "" when
// capacity > 0) when the bytes do not fit or a character has no byte form.
bool widePathToBytes(const wchar_t* wide, char* out, size_t capacity);
