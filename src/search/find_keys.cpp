// F3 and Shift+F3: a press starts a find, or ends the running one.
#include "search/find_keys.h"

#include "search/find_running.h"
#include "state/viewer_state.h"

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
