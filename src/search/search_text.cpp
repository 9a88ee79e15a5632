// The search text as the user types and pastes it: one character appended at a time,
// Backspace removes the last one, and every change asks for a redraw so the status bar and
// the row colours follow. The text holds at most SearchLimit characters.
#include "search/search_text.h"

#include "search/matching.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

bool appendSearchCharacter(char32_t character)
{
    const int32_t n = searchLength();
    if (character < 0x20 || character > 0x7E || n >= SearchLimit)
        return false;
    SearchState& search = viewer().search;
    search.searchText[n] = static_cast<char>(character);
    search.searchText[n + 1] = '\0';
    requestRedraw();
    return true;
}

void eraseSearchChar()
{
    int32_t n = searchLength();
    if (n == 0)
        return;
    viewer().search.searchText[n - 1] = '\0';
    requestRedraw();
}
