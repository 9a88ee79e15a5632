// The row rule of UTF-16 files: rows cut forward from a row's start and found backward from a
// page's start, by the line ends of line_ends.h taken over code units.
#include "paging/utf16_rows.h"

#include <cstddef>

#include "state/line_ends.h"
#include "state/utf16_decoding.h"
#include "state/utf8_decoding.h"

namespace
{

constexpr char32_t Blank = 0x20;
constexpr char32_t Tab = 0x09;
constexpr char32_t LastControl = 0x1F;
constexpr unsigned char LastAscii = 0x7F;
constexpr int LineFeed = 0x0A;
constexpr int CarriageReturn = 0x0D;
constexpr int32_t HighFirst = 0xD800;
constexpr int32_t LowFirst = 0xDC00;
constexpr int32_t LowLast = 0xDFFF;

// The unit at byte `at` of a read of `available` bytes, or NoByte past it.
int unitOrNone(const unsigned char* bytes, int32_t at, int32_t available, bool bigEndian)
{
    return at + 1 < available ? utf16Unit(bytes + at, bigEndian) : NoByte;
}

// The bytes a line end that starts at `at` takes, 0 when none starts there.
int32_t lineEndBytesAt(const unsigned char* bytes, int32_t at, int32_t available, bool bigEndian)
{
    const int unit = unitOrNone(bytes, at, available, bigEndian);
    if (!endsLineText(unit))
        return 0;
    return 2 * lineEndLength(unit, unitOrNone(bytes, at + 2, available, bigEndian));
}

// The bytes the stored UTF-8 form of a character takes; the mark at the file's start none.
int32_t storedLength(char32_t code, bool markPlace)
{
    return markPlace && code == ByteOrderMark ? 0 : utf8Length(code);
}

// Whether the UTF-8 form of the units from `first` to `end` (byte indices) fits in rowBytes.
bool fitsOneRow(const unsigned char* bytes, int32_t first, int32_t end, bool fromFileStart,
                bool bigEndian, int32_t rowBytes)
{
    int32_t used = 0;
    for (int32_t at = first; at < end;) {
        const DecodedUnits c = decodeUtf16(bytes + at, end - at, bigEndian);
        used += storedLength(c.code, fromFileStart && at == 0);
        if (used > rowBytes)
            return false;
        at += c.bytes;
    }
    return true;
}

} // namespace

Utf16Row cutUtf16Row(const unsigned char* bytes, int32_t available, bool bigEndian,
                     bool atFileStart, int32_t rowBytes, char* out)
{
    int32_t at = 0;
    int32_t stored = 0;
    if (atFileStart && available >= 2 && utf16Unit(bytes, bigEndian) == ByteOrderMark)
        at = 2;
    const int32_t lowByte = bigEndian ? 1 : 0;
    while (at < available) {
        // Printable ASCII, most of a log's units, is stored as itself a unit at a time.
        while (at + 1 < available && stored < rowBytes && bytes[at + 1 - lowByte] == 0 &&
               bytes[at + lowByte] >= Blank && bytes[at + lowByte] <= LastAscii) {
            out[stored++] = static_cast<char>(bytes[at + lowByte]);
            at += 2;
        }
        if (at >= available)
            break;
        const int32_t lineEnd = lineEndBytesAt(bytes, at, available, bigEndian);
        if (lineEnd > 0)
            return {stored, at + lineEnd};
        const DecodedUnits c = decodeUtf16(bytes + at, available - at, bigEndian);
        const int32_t length = utf8Length(c.code);
        if (stored + length > rowBytes)
            break;
        const char32_t shown = c.code <= LastControl && c.code != Tab ? Blank : c.code;
        stored += encodeUtf8(shown, reinterpret_cast<unsigned char*>(out + stored));
        at += c.bytes;
    }
    return {stored, at + lineEndBytesAt(bytes, at, available, bigEndian)};
}

int32_t utf16RowAbove(const unsigned char* bytes, int32_t before, int atPage, bool fromFileStart,
                      bool bigEndian, int32_t rowBytes)
{
    const int32_t units = before / 2;
    const auto unit = [&](int32_t k) {
        return k < units ? utf16Unit(bytes + 2 * static_cast<ptrdiff_t>(k), bigEndian) : atPage;
    };
    // The text of the line above ends before its LF, CR LF or lone CR.
    int32_t textEnd = units;
    if (units > 0 && startsLine(unit(units - 1), unit(units))) {
        --textEnd;
        if (unit(textEnd) == LineFeed && textEnd > 0 && unit(textEnd - 1) == CarriageReturn)
            --textEnd;
    }
    int32_t lineStart = textEnd;
    while (lineStart > 0 && !startsLine(unit(lineStart - 1), unit(lineStart)))
        --lineStart;
    const bool startSeen = lineStart > 0 || fromFileStart;
    if (startSeen &&
        fitsOneRow(bytes, 2 * lineStart, 2 * textEnd, fromFileStart, bigEndian, rowBytes))
        return before - 2 * lineStart;
    // The characters before the text's end that fill one row, a surrogate pair as one.
    int32_t at = textEnd;
    int32_t used = 0;
    while (at > 0) {
        const int32_t last = unit(at - 1);
        const bool pair = last >= LowFirst && last <= LowLast && at >= 2 &&
                          unit(at - 2) >= HighFirst && unit(at - 2) < LowFirst;
        const int32_t first = pair ? at - 2 : at - 1;
        const DecodedUnits c =
            decodeUtf16(bytes + 2 * static_cast<ptrdiff_t>(first), 2 * (at - first), bigEndian);
        used += storedLength(c.code, fromFileStart && first == 0);
        if (used > rowBytes)
            break;
        at = first;
    }
    return before - 2 * at;
}
