// Follow benchmarks: one follow tick on a 1 MiB log that did not change (two status queries,
// nothing read), and one after a line was appended while the page showed the end (the move to
// the new end with the paint's own load). Both report the bytes and read calls per tick.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "bench_logs.h"
#include "document/document_opening.h"
#include "document/follow.h"
#include "document/follow_wake.h"
#include "paging/page_moves.h"
#include "paging/page_loader.h"
#include "platform/posix/headless/headless.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

constexpr uint64_t LogSize = 1ull << 20;

// The log shown at its end with follow on, as F5 leaves it between messages.
bool followLog(const bench_logs::Log& log)
{
    // The headless backend's clock, which the benchmark moves on by a poll's period per tick.
    headlessStart();
    resetViewerState();
    const std::wstring path(log.path.begin(), log.path.end());
    copyWide(viewer().document.documentPath, PathCapacity, path.c_str());
    if (!openShownFile())
        return false;
    measureShownFile();
    viewer().follow.on = true;
    goToEnd();
    loadPage();
    viewer().page.loadMode = LoadMode::Current;
    return true;
}

void reportReads(benchmark::State& state, uint64_t bytes, uint64_t reads)
{
    using benchmark::Counter;
    state.counters["bytes_read"] = Counter(static_cast<double>(bytes), Counter::kAvgIterations);
    state.counters["reads"] = Counter(static_cast<double>(reads), Counter::kAvgIterations);
}

void unchangedTick(benchmark::State& state)
{
    bench_logs::Log log;
    bench_logs::generate(log, "follow-1MiB.log", LogSize, 0, {}, 0);
    if (!followLog(log)) {
        state.SkipWithError("the generated log cannot be opened");
        return;
    }
    std::fflush(viewer().document.file);
    const bench_logs::IoSample before = bench_logs::sampleIo();
    for (auto _ : state) {
        headlessSkipTime(FollowPollMilliseconds);
        onFollowTimer();
    }
    const bench_logs::IoSample read = bench_logs::readsSince(before, bench_logs::sampleIo());
    reportReads(state, read.bytes, read.reads);
    closeDocument();
}

// Each run appends one line (not timed), then ticks and paints what the tick asked for.
void grownTick(benchmark::State& state)
{
    bench_logs::Log log;
    bench_logs::generate(log, "follow-grown.log", LogSize, 0, {}, 0);
    if (!followLog(log)) {
        state.SkipWithError("the generated log cannot be opened");
        return;
    }
    const int writer = open(log.path.c_str(), O_WRONLY | O_APPEND);
    const std::string line = "2026-12-22 10:00:00.000 INFO  worker-01 appended while followed\n";
    uint64_t bytes = 0;
    uint64_t reads = 0;
    for (auto _ : state) {
        if (write(writer, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            state.SkipWithError("cannot append to the log");
        std::fflush(viewer().document.file);
        const bench_logs::IoSample before = bench_logs::sampleIo();
        headlessSkipTime(FollowPollMilliseconds);
        const auto begin = std::chrono::steady_clock::now();
        onFollowTimer();
        if (viewer().page.loadMode != LoadMode::Current) {
            loadPage();
            viewer().page.loadMode = LoadMode::Current;
        }
        const auto end = std::chrono::steady_clock::now();
        const bench_logs::IoSample read = bench_logs::readsSince(before, bench_logs::sampleIo());
        bytes += read.bytes;
        reads += read.reads;
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    reportReads(state, bytes, reads);
    close(writer);
    closeDocument();
    log.size = viewer().document.fileSize;
}

BENCHMARK(unchangedTick)->Name("followTick/unchanged")->Unit(benchmark::kMicrosecond);
BENCHMARK(grownTick)->Name("followTick/grownAtEnd")->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
