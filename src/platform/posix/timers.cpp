// Timers on the backend's clock: at most one pending tick per timer, so ticks that fall due while
// the program is busy merge into one. The next tick is due one period after the last was taken.
#include "platform/posix/window_layer.h"

namespace
{

constexpr int kTimerCapacity = 16;
constexpr UINT kMinimumPeriod = 10;
constexpr UINT_PTR kFirstThreadTimer = 0x7F00;

struct Timer {
    bool used;
    HWND window;
    UINT_PTR id;
    UINT period;
    uint64_t due;
    TIMERPROC callback;
};

Timer timers[kTimerCapacity];
UINT_PTR nextThreadTimer = kFirstThreadTimer;

Timer* findTimer(HWND window, UINT_PTR id)
{
    for (Timer& timer : timers) {
        if (timer.used && timer.window == window && timer.id == id) {
            return &timer;
        }
    }
    return nullptr;
}

Timer* freeTimer()
{
    for (Timer& timer : timers) {
        if (!timer.used) {
            return &timer;
        }
    }
    return nullptr;
}

} // namespace

bool takeDueTimer(HWND filter, MSG* message)
{
    const uint64_t now = nowMs();
    Timer* earliest = nullptr;
    for (Timer& timer : timers) {
        const bool wanted = filter == nullptr || timer.window == filter;
        if (timer.used && wanted && timer.due <= now &&
            (earliest == nullptr || timer.due < earliest->due)) {
            earliest = &timer;
        }
    }
    if (earliest == nullptr) {
        return false;
    }
    earliest->due = now + earliest->period;
    POINT cursor{};
    GetCursorPos(&cursor);
    const LPARAM callback = reinterpret_cast<LPARAM>(earliest->callback);
    *message =
        MSG{earliest->window, WM_TIMER, earliest->id, callback, static_cast<DWORD>(now), cursor};
    return true;
}

uint64_t nextTimerDueMs()
{
    uint64_t due = UINT64_MAX;
    for (const Timer& timer : timers) {
        if (timer.used && timer.due < due) {
            due = timer.due;
        }
    }
    return due;
}

void killTimersOf(HWND window)
{
    for (Timer& timer : timers) {
        if (timer.used && timer.window == window) {
            timer = Timer{};
        }
    }
}

void resetTimers()
{
    for (Timer& timer : timers) {
        timer = Timer{};
    }
    nextThreadTimer = kFirstThreadTimer;
}

// A window timer keeps its id (setting it again restarts it); a timer without a window gets a
// new id each time. Periods below 10 ms run at 10 ms.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback)
{
    if (window != nullptr && windowFromHandle(window) == nullptr) {
        return 0;
    }
    Timer* timer = window != nullptr ? findTimer(window, id) : nullptr;
    if (timer == nullptr) {
        timer = freeTimer();
    }
    if (timer == nullptr) {
        return 0;
    }
    if (window == nullptr) {
        id = nextThreadTimer++;
    }
    const UINT period = elapse < kMinimumPeriod ? kMinimumPeriod : elapse;
    *timer = Timer{true, window, id, period, nowMs() + period, callback};
    return window != nullptr && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    Timer* timer = findTimer(window, id);
    if (timer == nullptr) {
        return FALSE;
    }
    *timer = Timer{};
    return TRUE;
}
