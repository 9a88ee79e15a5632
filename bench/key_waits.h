// The wait of a key for its paint while background work runs on the headless backend: before
// each slice a key is queued (Insert, which redraws the cursor row at once), so it waits out
// the whole slice; the time from the key to its paint is the slice and the pump after it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "allocation_count.h"
#include "platform/posix/headless/headless.h"

namespace bench_keys
{

// Runs slices while running() holds, a key before each; reports the worst and the mean wait,
// the keys and the heap allocations since allocationsBefore (the keys and paints included),
// and the total as the iteration's time. False when a key was not painted.
template <class Running, class Slice>
bool measureKeyWaits(benchmark::State& state, uint64_t allocationsBefore, Running running,
                     Slice slice)
{
    using Clock = std::chrono::steady_clock;
    double worst = 0;
    double total = 0;
    int keys = 0;
    while (running()) {
        const int presents = headlessPresentCount();
        const Clock::time_point queued = Clock::now();
        headlessKeyPress(VK_INSERT);
        slice();
        headlessPump();
        const double seconds = std::chrono::duration<double>(Clock::now() - queued).count();
        if (headlessPresentCount() == presents) {
            state.SkipWithError("the key was not painted");
            return false;
        }
        worst = std::max(worst, seconds);
        total += seconds;
        ++keys;
    }
    const uint64_t allocations = heapAllocations() - allocationsBefore;
    state.SetIterationTime(total);
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["mean_ms"] = keys > 0 ? total / keys * 1e3 : 0;
    state.counters["keys"] = keys;
    state.counters["allocs"] = static_cast<double>(allocations);
    return true;
}

} // namespace bench_keys
