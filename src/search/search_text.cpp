// Typing the search text: each character key appends one character, Backspace removes the
// last one, and every change asks for a redraw so the status bar and the row colours follow.
// The text holds at most SearchLimit characters; typed characters are printable ASCII.
#include "search/search_text.h"

#include "search/key_map.h"
#include "search/matching.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

void typeSearchKey(WPARAM virtualKey)
{
    bool capsLock = GetKeyState(VK_CAPITAL) != 0;
    typeSearchKeyInCase(virtualKey, isUpperCase(capsLock, viewer().input.shiftDown));
}

void typeSearchKeyInCase(WPARAM virtualKey, bool upper)
{
    if (virtualKey >= 256)
        return;
    SearchState& search = viewer().search;
    int32_t n = searchLength();
    if (n >= SearchLimit)
        return;
    char character = typedCharacter(virtualKey, upper);
    if (character != 0) {
        search.searchText[n] = character;
        search.searchText[n + 1] = '\0';
    }
    requestRedraw();
}

void eraseSearchChar()
{
    int32_t n = searchLength();
    if (n == 0)
        return;
    viewer().search.searchText[n - 1] = '\0';
    requestRedraw();
}
