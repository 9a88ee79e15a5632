// The clipboard's text into the search text, and the rows an export takes onto the
// clipboard. The copy is measured first, then written in one block the clipboard keeps.
#include "search/clipboard_text.h"

#include "search/export_rows.h"
#include "search/matching.h"
#include "search/search_text.h"
#include "state/redraw.h"
#include "state/status_note.h"
#include "state/utf8_decoding.h"
#include "state/viewer_state.h"
#include "state/wide_decoding.h"

namespace
{

constexpr size_t LineEndUnits = 2;

// The row's bytes up to its first zero byte.
int32_t rowTextLength(int32_t row)
{
    // A zero unit ends clipboard text, so a zero byte copied from one row would cut off all the
    // rows after it.
    const char* bytes = viewer().page.rowText[row];
    const int32_t stored = storedLength(row);
    int32_t n = 0;
    while (n < stored && bytes[n] != '\0')
        ++n;
    return n;
}

// The units of the whole copy and its terminator, written to out when out is not null.
size_t copyText(wchar_t* out)
{
    // Runs once to measure and once to write, so both passes must choose the same rows. Rows "ab"
    // and "c" give 2 + 2 + 1 + 2 units, and the terminator makes 8.
    const ViewerState& s = viewer();
    size_t units = 0;
    for (int32_t row = 0; row < s.layout.rowCount; ++row) {
        if (!rowIsExported(row))
            continue;
        units += rowWideText(s.page.rowText[row], rowTextLength(row), s.document.utf8,
                             out != nullptr ? out + units : nullptr);
        if (out != nullptr) {
            out[units] = L'\r';
            out[units + 1] = L'\n';
        }
        units += LineEndUnits;
    }
    if (out != nullptr)
        out[units] = L'\0';
    return units + 1;
}

bool putOnClipboard()
{
    if (OpenClipboard(viewer().mainWindow) == FALSE)
        return false;
    // Emptying also makes the main window the clipboard's owner, which SetClipboardData needs. The
    // old contents are gone even if a later step fails.
    EmptyClipboard();
    const size_t units = copyText(nullptr);
    // SetClipboardData requires movable memory, which has to be locked to get a pointer for
    // writing.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, units * sizeof(wchar_t));
    auto* text = block != nullptr ? static_cast<wchar_t*>(GlobalLock(block)) : nullptr;
    bool placed = false;
    if (text != nullptr) {
        copyText(text);
        GlobalUnlock(block);
        placed = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    }
    // Once placed, the block belongs to the system and must not be freed here; a block that was
    // not placed is still ours.
    if (!placed && block != nullptr)
        GlobalFree(block);
    CloseClipboard();
    return placed;
}

} // namespace

int32_t appendPastedText(const wchar_t* text, size_t length)
{
    const size_t end = length < PasteScanUnits ? length : PasteScanUnits;
    int32_t appended = 0;
    size_t at = 0;
    while (at < end && text[at] != L'\0' && text[at] != L'\r' && text[at] != L'\n') {
        // The decoder is given only the units left before end, so a surrogate pair cut by the
        // limit is not read past it.
        const WideCharacter character = decodeWide(text + at, end - at);
        appended += appendSearchCharacter(character.code) ? 1 : 0;
        at += character.units;
    }
    return appended;
}

void pasteClipboardText()
{
    if (OpenClipboard(viewer().mainWindow) == FALSE)
        return;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* text = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (text != nullptr) {
        // GlobalSize gives the block's size in bytes, which can exceed the text's; the terminating
        // zero unit stops the loop earlier.
        appendPastedText(text, GlobalSize(data) / sizeof(wchar_t));
        // The handle stays the clipboard's, so it is unlocked but not freed.
        GlobalUnlock(data);
    }
    CloseClipboard();
}

size_t rowWideText(const char* bytes, int32_t count, bool utf8, wchar_t* out)
{
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    wchar_t units[2] = {};
    size_t written = 0;
    for (int32_t at = 0; at < count && text[at] != 0;) {
        DecodedCharacter character{windows1252Character(text[at]), 1, false};
        if (utf8) {
            character = decodeUtf8(text + at, count - at);
            // A byte that does not decode still yields a character: a lone 0xE9 in a UTF-8 file
            // becomes U+00E9.
            if (!character.valid)
                character.code = windows1252Character(text[at]);
        }
        // A character above U+FFFF takes two units, a surrogate pair. They are counted even when
        // out is null, so measuring and writing agree.
        const int32_t n = wideUnits(character.code, units);
        for (int32_t i = 0; i < n; ++i, ++written)
            if (out != nullptr)
                out[written] = units[i];
        at += character.bytes;
    }
    return written;
}

void copyRowsToClipboard()
{
    notePageMatches();
    if (!putOnClipboard()) {
        showStatusNote("clipboard not written");
        requestRedraw();
    }
}
