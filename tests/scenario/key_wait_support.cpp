// The loop's turns and the keys' waits, timed on the steady clock.
#include "scenario/key_wait_support.h"

#include <algorithm>
#include <chrono>

#include "platform/posix/headless/headless.h"
#include "search/background_work.h"
#include "state/viewer_state.h"

namespace
{

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One turn of the message loop, as runMessageLoop takes it: a waiting message, else a slice
// of the background work.
void loopTurn()
{
    MSG message{};
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
        runBackgroundSlice();
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace

KeyWaits keyWaitsWhile(const std::function<bool()>& running)
{
    KeyWaits waits{{}, {}, true};
    while (running() && waits.turns.size() < 1000000) {
        Clock::time_point start = Clock::now();
        loopTurn();
        waits.turns.push_back(millisecondsSince(start));
        if (waits.turns.size() % 4 != 0 || waits.answers.size() == 5)
            continue;
        start = Clock::now();
        const int32_t shown = viewer().layout.cursorRow == 16 ? -1 : 16;
        headlessKeyPress(VK_INSERT);
        while (viewer().layout.cursorRow != shown)
            loopTurn();
        waits.answers.push_back(millisecondsSince(start));
        waits.keptRunning = waits.keptRunning && running();
    }
    return waits;
}

double share(std::vector<double> times, double part)
{
    std::sort(times.begin(), times.end());
    return times[static_cast<size_t>(part * static_cast<double>(times.size() - 1))];
}
