// The registered backend and the idle one used when none is registered: a still clock at 0 and a
// screen whose full-screen client area is 1920 x 1080. Also the reset of the whole layer.
#include "platform/posix/folder_watches.h"
#include "platform/posix/window_layer.h"

namespace
{

void idleScreen(int* width, int* height, RECT* area)
{
    // The screen is the outer rectangle around a 1920 x 1080 client area. Its size comes from edge
    // differences, so the work area can start at 0, 0 wherever that rectangle lies.
    const RECT screen = outerOf(RECT{0, 0, 1920, 1080});
    *width = screen.right - screen.left;
    *height = screen.bottom - screen.top;
    *area = RECT{0, 0, *width, *height};
}

uint64_t idleClock()
{
    return 0;
}
bool idleWait(uint32_t)
{
    // Returns at once whatever the timeout, with false where the SDL backend's wait returns true.
    return false;
}
void idlePresent(HWND, const Surface*) {}
void idleCreated(HWND, const RECT*, LPCWSTR) {}
void idleShown(HWND, bool) {}
void idleMoved(HWND, const RECT*) {}
void idleTitle(HWND, LPCWSTR) {}
void idleDestroyed(HWND) {}
void idleClaimed(HWND) {}
bool idleFetch(HWND, wchar_t*, size_t)
{
    return false;
}

// Entries are matched by position: idleDestroyed and idleClaimed have the same signature, so
// swapping them would still compile.
constexpr Backend IdleBackend = {idleScreen,    idleClock,   idleWait,  idlePresent,
                                 idleCreated,   idleShown,   idleMoved, idleTitle,
                                 idleDestroyed, idleClaimed, idleFetch};

// Borrowed, not copied: the backend must outlive its registration. Null selects IdleBackend.
const Backend* registered = nullptr;

} // namespace

void setBackend(const Backend* backend)
{
    registered = backend;
}

const Backend& activeBackend()
{
    // Chosen anew on each call, so a change through setBackend counts from the next call on.
    return registered != nullptr ? *registered : IdleBackend;
}

uint64_t nowMs()
{
    return activeBackend().clockMs();
}

RECT workArea()
{
    int width = 0;
    int height = 0;
    RECT area{};
    activeBackend().screen(&width, &height, &area);
    return area;
}

void screenSize(int* width, int* height)
{
    RECT area{};
    activeBackend().screen(width, height, &area);
}

void resetWindowLayer()
{
    // Registration is not in this list; dropping the backend takes a separate setBackend(nullptr).
    resetWindows();
    resetClasses();
    resetQueue();
    resetTimers();
    resetInput();
    resetDrops();
    resetClipboard();
    resetFolderWatches();
}
