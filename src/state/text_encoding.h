// The encodings a shown file is read in, the rule that tells them from a file's first bytes,
// F8's cycle through them and the names the status bar gives them. A UTF-16 file's offsets
// stay file offsets, aligned to its two-byte code units.
#pragma once

#include <cstdint>

enum class TextEncoding : int32_t { Windows1252 = 0, Utf8 = 1, Utf16Le = 2, Utf16Be = 3 };

// The encoding of a file whose first bytes are `sample` (pure): UTF-16 by its byte-order mark
// or by looksUtf16 without one, else UTF-8 unless the sample holds an invalid UTF-8 sequence
// (isUtf8Sample), else Windows-1252.
TextEncoding detectEncoding(const unsigned char* sample, int32_t length);

// Whether a sample without a byte-order mark is UTF-16 text, and which order (pure): its
// whole code units (an odd last byte is left out) are at least one, none is 00 00, and at
// least 3 in 4 of them are an ASCII text character (tab, LF, CR, or 0x20 to 0x7E) in the low
// byte with a 0 high byte, in the one order; the others may be any other character. Gives
// Utf16Le, Utf16Be, or Windows1252 for neither.
TextEncoding looksUtf16(const unsigned char* sample, int32_t length);

// Whether the sample holds no byte past 0x7F (pure): nothing in it tells UTF-8 from
// Windows-1252, so the status bar names neither.
bool isAsciiSample(const unsigned char* sample, int32_t length);

// Whether the encoding reads two-byte code units (pure).
bool isUtf16(TextEncoding encoding);

// Whether the rows of a file read in this encoding are stored as UTF-8 text (pure): UTF-8,
// and UTF-16, whose characters the rows hold in their UTF-8 form.
bool storesUtf8Rows(TextEncoding encoding);

// The offset aligned down to the start of a code unit (pure): even in UTF-16, where the
// byte-order mark, when there is one, is the unit at 0; any offset elsewhere.
uint64_t alignedOffset(uint64_t offset, TextEncoding encoding);

// F8's cycle (pure): after the detected encoding (chosen false) comes UTF-8, Windows-1252,
// UTF-16LE, UTF-16BE, then the detected one again. Writes the next choice.
void nextEncodingChoice(TextEncoding& encoding, bool& chosen, TextEncoding detected);

// The encoding's name in the status bar (pure): "UTF-8", "1252", "UTF-16LE", "UTF-16BE".
const char* encodingName(TextEncoding encoding);

// The encoding of a saved setting's value, as encodingName writes it; false for another text
// (pure).
bool encodingOfName(const char* name, TextEncoding& encoding);
