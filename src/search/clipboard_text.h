// The clipboard: Ctrl+V and Shift+Insert append its text to the search text, Ctrl+C puts on
// it the rows an export takes. Clipboard text is wide text (CF_UNICODETEXT) with CR LF
// line ends, as Windows keeps it; a platform that uses other line ends converts them.
#pragma once

#include <cstddef>
#include <cstdint>

// Units of pasted text looked at, at most: a search text is full long before.
constexpr size_t PasteScanUnits = 4096;

// Appends the characters of text (length units, or up to a zero unit) before its first line
// end (CR or LF), leaving out those the search text refuses (control characters), up to
// PasteScanUnits units; the count of characters appended. Each append asks for a redraw.
int32_t appendPastedText(const wchar_t* text, size_t length);

// The clipboard's text appended as appendPastedText says. An empty clipboard, one without text or
// one another program holds open leaves the search text as it is.
void pasteClipboardText();

// Wide units of a row's bytes as text, written to out when out is not null: a UTF-8 file's
// characters, with each byte that is not UTF-8 as its Windows-1252 character; any other
// file's bytes as Windows-1252 characters. A zero byte ends the row, as in the export (pure).
size_t rowWideText(const char* bytes, int32_t count, bool utf8, wchar_t* out);

// Puts the rows an export would take (export_rows.h) on the clipboard, each ended by CR LF,
// replacing what it held. Leaves pageHasMatch and rowMatches as the export does. When the
// clipboard cannot be written a status note says so.
void copyRowsToClipboard();
