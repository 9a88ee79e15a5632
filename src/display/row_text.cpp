// The decisions of row drawing: the visible text of a row, its colours from its role, and
// the overlay that marks visible occurrences of the search text. No platform calls here.
// A "cell" is one column of the visible text; the stored bytes come from the page loader.
#include "display/row_text.h"

#include "search/matcher.h"
#include "search/matching.h"
#include "state/viewer_state.h"

namespace
{

constexpr COLORREF CursorText = 0x00191919;
constexpr COLORREF CursorMatchBackground = 0x00FF64AA;
constexpr COLORREF CursorBackground = 0x00FFAAAA;
constexpr COLORREF MatchBackground = 0x0019AAF2;
constexpr COLORREF FlashBackground = 0x00009B00;
constexpr COLORREF White = 0x00FFFFFF;
constexpr COLORREF Red = 0x000000FF;

int32_t visibleColumns()
{
    int32_t n = viewer().layout.columnCount;
    if (n < 0)
        return 0;
    return n < MaxColumns ? n : MaxColumns;
}

} // namespace

void visibleText(int32_t row, char* text)
{
    const ViewerState& s = viewer();
    int32_t n = visibleColumns();
    int64_t stored = storedLength(row);
    for (int32_t i = 0; i < n; ++i) {
        int64_t p = static_cast<int64_t>(s.layout.columnOffset) + i;
        unsigned char b = ' ';
        if (p >= 0 && p < stored)
            b = static_cast<unsigned char>(s.page.rowText[row][p]);
        text[i] = static_cast<char>(b >= 0x20 ? b : ' ');
    }
    text[n] = '\0';
}

RowColors rowColors(int32_t row)
{
    const ViewerState& s = viewer();
    // The flash shows the exported rows, and a row after the end of the file is never one.
    bool flash = s.search.exportFlash && rowHoldsLine(row);
    int32_t cursor = s.layout.cursorRow;
    if (cursor != -1 && row == cursor) {
        if (s.search.rowMatches)
            return {CursorText, flash ? FlashBackground : CursorMatchBackground, White, true};
        return {CursorText, flash ? FlashBackground : CursorBackground, 0, false};
    }
    if (s.search.rowMatches)
        return {s.matchTextColor, flash ? FlashBackground : MatchBackground, Red, true};
    bool wholePage = !s.search.pageHasMatch && cursor == -1;
    return {White, flash && wholePage ? FlashBackground : s.backgroundColor, 0, false};
}

void matchOverlay(int32_t row, const char* text, char* overlay)
{
    const ViewerState& s = viewer();
    int32_t n = 0;
    while (n < MaxColumns && text[n] != '\0')
        ++n;
    for (int32_t i = 0; i < n; ++i)
        overlay[i] = ' ';
    overlay[n] = '\0';
    const int32_t offset = s.layout.columnOffset;
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.page.rowText[row]);
    const int32_t stored = storedLength(row);
    MatchScratch& scratch = searchScratch();
    const int32_t count = rowMatchSpans(searchMatcher(), scratch, bytes, stored);
    // Marks begin at a match's first byte: one that starts left of the view shows none.
    for (int32_t k = 0; k < count && scratch.spans[k].start - offset < n; ++k) {
        const int32_t first = scratch.spans[k].start - offset;
        const int32_t last = scratch.spans[k].end - offset;
        for (int32_t cell = first < 0 ? n : first; cell < last && cell < n; ++cell)
            overlay[cell] = text[cell];
    }
}
