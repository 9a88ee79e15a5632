// F3 and Shift+F3, and which other keys end a running find. Shift, Ctrl, Enter (the export
// of the page shown) and keys without a command let it go on.
#include "search/find_keys.h"

#include "search/find_running.h"
#include "search/key_map.h"
#include "state/viewer_state.h"

bool keyEndsFind(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_BACK:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_F1:
    case VK_F5:
    case VK_F6:
        return true;
    default:
        return isCharacterKey(virtualKey);
    }
}

bool keyEndsLineJump(WPARAM virtualKey)
{
    return keyEndsFind(virtualKey) && virtualKey != VK_BACK && !isCharacterKey(virtualKey);
}

void onFindKeyDown()
{
    ViewerState& s = viewer();
    const bool repeat = s.find.keyDown;
    s.find.keyDown = true;
    if (findRunning()) {
        if (!repeat)
            endFind();
        return;
    }
    // The first slice runs at once: a hit near the page is shown without a wait.
    startFind(s.input.shiftDown ? FindDirection::Backward : FindDirection::Forward);
    runFindSlice();
}

void onFindKeyUp()
{
    viewer().find.keyDown = false;
}
