// The wait of a key for its paint while work runs in slices between messages (a find, the
// line count): before each slice a key is queued (Insert, which redraws the cursor row at
// once), so it waits out the whole slice; the time from the key to its paint is the slice and
// the pump after it. Reports the worst and the mean, and the heap allocations made meanwhile.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "allocation_count.h"
#include "platform/posix/headless/headless.h"

namespace key_waits
{

// Runs slice() while running() holds, a key queued before each, and sets the benchmark's
// time and counters (worst_ms, mean_ms, keys, allocs); a key left unpainted is an error.
template <typename Running, typename Slice>
void measure(benchmark::State& state, Running running, Slice slice)
{
    using Clock = std::chrono::steady_clock;
    const uint64_t allocationsBefore = heapAllocations();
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
            break;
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
}

} // namespace key_waits
