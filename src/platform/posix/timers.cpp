// Timers on the backend's clock: at most one pending tick per timer, so ticks that fall due while
// the program is busy merge into one. The next tick is due one period after the last was taken.
#include "platform/posix/window_layer.h"

namespace
{

struct Timer {
    bool used;
    HWND window;
    UINT_PTR id;
    UINT period;
    uint64_t due;
};

Timer timers[TimerCapacity];

Timer* findTimer(HWND window, UINT_PTR id)
{
    for (Timer& timer : timers)
        if (timer.used && timer.window == window && timer.id == id)
            return &timer;
    return nullptr;
}

Timer* freeTimer()
{
    for (Timer& timer : timers)
        if (!timer.used)
            return &timer;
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
            (earliest == nullptr || timer.due < earliest->due))
            earliest = &timer;
    }
    if (earliest == nullptr)
        return false;
    earliest->due = now + earliest->period;
    *message = MSG{earliest->window, WM_TIMER, earliest->id, 0};
    return true;
}

uint64_t nextTimerDueMs()
{
    uint64_t due = UINT64_MAX;
    for (const Timer& timer : timers)
        if (timer.used && timer.due < due)
            due = timer.due;
    return due;
}

void killTimersOf(HWND window)
{
    for (Timer& timer : timers)
        if (timer.used && timer.window == window)
            timer = Timer{};
}

void resetTimers()
{
    for (Timer& timer : timers)
        timer = Timer{};
}

// A timer keeps its id, so setting it again restarts it.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback)
{
    if (windowFromHandle(window) == nullptr || callback != nullptr)
        return 0;
    Timer* timer = findTimer(window, id);
    if (timer == nullptr)
        timer = freeTimer();
    if (timer == nullptr)
        return 0;
    const UINT period = elapse < TimerMinimumPeriod ? TimerMinimumPeriod : elapse;
    *timer = Timer{true, window, id, period, nowMs() + period};
    return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    Timer* timer = findTimer(window, id);
    if (timer == nullptr)
        return FALSE;
    *timer = Timer{};
    return TRUE;
}
