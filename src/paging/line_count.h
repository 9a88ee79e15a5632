// The line count's rule over a block of file bytes, pure: how many line ends a block holds,
// and where the block's n-th line end is. A "line end" ends a line as the page loader reads
// it (an LF, the LF of a CR LF, a lone CR); a line longer than a row is still one line, and
// the bytes after the last line end, if any, are one more line without an end. "next" is the
// byte after the block (NoByte at the end of the file), which tells whether a CR at the
// block's end is lone. Blocks can be counted in any order and summed. In a UTF-16 file
// (`encoding`) the same rule holds over code units: the block is whole units, "next" is the
// unit after it, and the indices given are bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/text_encoding.h"

// The line ends among length bytes.
uint64_t countLineEnds(const char* bytes, size_t length, int next,
                       TextEncoding encoding = TextEncoding::Utf8);

// The index just after the wanted-th line end among length bytes (wanted at least 1), or
// length when the bytes hold fewer; passed gets the line ends passed, at most wanted.
size_t afterLineEnds(const char* bytes, size_t length, int next, uint64_t wanted, uint64_t& passed,
                     TextEncoding encoding = TextEncoding::Utf8);

// The same counted from the end: the index just after the wanted-th line end before length
// (wanted at least 1), or 0 when the bytes hold fewer; passed gets the line ends passed.
size_t beforeLineEnds(const char* bytes, size_t length, int next, uint64_t wanted, uint64_t& passed,
                      TextEncoding encoding = TextEncoding::Utf8);

// Whether the block's last byte ends a line (false for no bytes).
bool endsWithLineEnd(const char* bytes, size_t length, int next,
                     TextEncoding encoding = TextEncoding::Utf8);

// Whether the block's last character is a CR, and whether its first is an LF (false for no
// bytes).
bool endsWithCarriageReturn(const char* bytes, size_t length, TextEncoding encoding);
bool startsWithLineFeed(const char* bytes, size_t length, TextEncoding encoding);

// The lines of a file with this many line ends whose last byte ends a line or not: a last
// line without an end counts as a line; an empty file has none.
uint64_t linesOfFile(uint64_t lineEnds, bool lastEndsLine, bool empty);
