// The page loader's row rule over UTF-16 code units (pure): where a row of a UTF-16 file ends
// and what it stores, and where the row above a page begins. A row holds the characters whose
// UTF-8 form fits in lineLimit - 1 bytes, so it is as wide on screen as the row of the same
// text in a UTF-8 file; it is stored in that UTF-8 form, and a character never splits.
#pragma once

#include <cstdint>

// The bytes a row read takes at a row's start: at most `rowBytes` units of text and a CR LF.
constexpr int32_t utf16RowReadBytes(int32_t rowBytes)
{
    return 2 * rowBytes + 4;
}

// The bytes the read before a page takes: a row's units, its line end and the unit before.
constexpr int32_t utf16BytesBeforeRow(int32_t rowBytes)
{
    return 2 * rowBytes + 6;
}

struct Utf16Row {
    int32_t stored; // UTF-8 bytes written, control characters but the tab as blanks
    int32_t length; // file bytes from the row's start to where the next row starts
};

// The row at the start of `bytes`, `available` bytes read there (fewer than
// utf16RowReadBytes only where the file ends): the characters up to a line end (LF, CR LF
// or a lone CR, in units) or up to `rowBytes` bytes of UTF-8, written to `out` (room for
// rowBytes bytes); a line end right after a row cut by that limit is taken with it. The
// byte-order mark at the file's start (`atFileStart`) is not stored. An invalid unit is
// U+FFFD (pure).
Utf16Row cutUtf16Row(const unsigned char* bytes, int32_t available, bool bigEndian,
                     bool atFileStart, int32_t rowBytes, char* out);

// Where the row above a page begins, as the bytes before the page it starts: `bytes` holds
// the `before` bytes (even) up to the page, `atPage` is the unit at the page's start (NoByte
// at the file's end) and `fromFileStart` whether the bytes begin the file. The row is the
// start of the line holding the unit before the page's line end, or, when that line's UTF-8
// form is longer than `rowBytes` or starts before the bytes, the characters before its text
// end that fit in `rowBytes` bytes (pure).
int32_t utf16RowAbove(const unsigned char* bytes, int32_t before, int atPage, bool fromFileStart,
                      bool bigEndian, int32_t rowBytes);
