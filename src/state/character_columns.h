// The column rule of UTF-8 rows: how many columns a character takes on the page.
// "Wide" characters are the East Asian wide and fullwidth ones, which take two columns; a
// "mark" (a combining character) takes none and joins the character before it; a "hidden"
// character (a format control such as the byte-order mark) takes none and is not drawn; a
// "tab" moves the next character to the next tab stop, every 8 columns.
#pragma once

#include <cstdint>

#include "state/utf8_decoding.h"

enum class CharacterKind : uint8_t { Narrow, Wide, Mark, Hidden, Tab };

constexpr int32_t TabStop = 8; // columns from one tab stop to the next

// The kind of a character, from compact tables of ranges (pure).
CharacterKind characterKind(char32_t code);

// The kind of a decoded character; a byte of an invalid sequence is narrow (pure).
CharacterKind decodedKind(const DecodedCharacter& character);

// The columns a character of a kind takes at a column of its row: a mark takes one at column
// 0 (no drawn character before it), a tab those up to the next tab stop, 1 to 8 (pure).
int32_t characterColumns(CharacterKind kind, int64_t column);

// The columns of a row's bytes decoded as UTF-8: one per narrow character or invalid byte,
// two per wide character, none for marks and hidden characters, except that a mark with no
// character before it in the row takes one column of its own; a tab reaches the next stop
// (pure).
int64_t utf8Columns(const char* bytes, int32_t length);

// The columns of a row of bytes shown one character a byte: one each, a tab to the next
// stop (pure).
int64_t byteColumns(const char* bytes, int32_t length);
