// Line-count and Ctrl+G benchmarks over a log of real lines with rising timestamps: the whole
// count at idle against `cat FILE > /dev/null` in the same run (warm page cache), the worst
// time from a key to its paint while the count runs, and the jumps to a counted line and to
// a time against a plain page move, on 1 MiB and 8 GiB. The 8 GiB log is kept at
// /tmp/tavrune-bench/timed-8g.log for later runs (bench/README.md).
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_logs.h"
#include "headless_viewer.h"
#include "key_waits.h"
#include "paging/goto_moves.h"
#include "paging/line_counting.h"
#include "paging/page_moves.h"
#include "paging/time_bisection.h"
#include "platform/posix/headless/headless.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

namespace
{

using bench_logs::catSeconds;
using bench_logs::Clock;
using bench_logs::secondsSince;
using bench_logs::sizeOf;

constexpr const char* BigLogPath = "/tmp/tavrune-bench/timed-8g.log";
constexpr uint64_t BigLogSize = 8ull << 30;
constexpr uint64_t SmallLogSize = 1ull << 20;
constexpr int64_t DayMilliseconds = 86400000;

// Writes size bytes of the benchmarks' log lines to path, each line's timestamp rising with
// its offset from 00:00:00.000 to 23:59:59.999 over the file.
void writeTimedLog(const std::string& path, uint64_t size)
{
    uint32_t seed = 20261224;
    std::string line;
    bench_logs::writeLogFile(path, size, [&](std::string& text, uint64_t written) {
        while (text.size() < (8u << 20) && written + text.size() < size) {
            line.clear();
            bench_logs::appendLines(line, 1, seed);
            const auto at = static_cast<int64_t>(static_cast<double>(written + text.size()) /
                                                 static_cast<double>(size) *
                                                 static_cast<double>(DayMilliseconds - 1));
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "2026-12-22 %02d:%02d:%02d.%03d",
                          static_cast<int>(at / 3600000), static_cast<int>(at / 60000 % 60),
                          static_cast<int>(at / 1000 % 60), static_cast<int>(at % 1000));
            line.replace(0, 23, stamp);
            text += line;
        }
    });
}

// The 8 GiB log, made once and kept.
const std::string& bigLog()
{
    static const std::string path = bench_logs::keptLogWrittenBy(
        BigLogPath, [](const std::string& temporary) { writeTimedLog(temporary, BigLogSize); });
    return path;
}

const std::string& smallLog()
{
    static bench_logs::Log log;
    if (log.path.empty()) {
        log.path = bench_logs::tempPath("timed-1MiB.log");
        log.size = SmallLogSize;
        writeTimedLog(log.path, SmallLogSize);
    }
    return log.path;
}

const std::string& logOf(int which)
{
    return which == 0 ? smallLog() : bigLog();
}

// The whole count at idle, as the message loop runs it with nothing else to do.
void BM_CountAgainstCat(benchmark::State& state)
{
    const std::string& path = logOf(static_cast<int>(state.range(0)));
    const uint64_t size = sizeOf(path);
    catSeconds(path); // warms the page cache
    double countTotal = 0;
    double catTotal = 0;
    for (auto _ : state) {
        catTotal += catSeconds(path);
        if (!bench_viewer::start(path)) {
            state.SkipWithError("the viewer did not start");
            return;
        }
        const Clock::time_point start = Clock::now();
        runMessageLoop();
        const double seconds = secondsSince(start);
        const bool complete = lineCountComplete();
        state.counters["lines"] = static_cast<double>(countedLines());
        bench_viewer::stop();
        if (!complete) {
            state.SkipWithError("the count did not complete");
            return;
        }
        countTotal += seconds;
        state.SetIterationTime(seconds);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["count_GBps"] = static_cast<double>(size) * runs / countTotal / 1e9;
    state.counters["cat_GBps"] = static_cast<double>(size) * runs / catTotal / 1e9;
    state.counters["count_per_cat"] = catTotal / countTotal;
}

// The whole count of the 8 GiB log with a key waiting before each slice (key_waits.h); the
// heap allocations made during it, the keys and their paints included, must be 0.
void BM_KeyToPaintDuringCount(benchmark::State& state)
{
    const std::string& path = bigLog();
    for (auto _ : state) {
        if (!bench_viewer::start(path)) {
            state.SkipWithError("the viewer did not start");
            return;
        }
        key_waits::measure(state, lineCountRunning, runLineCountSlice);
        bench_viewer::stop();
    }
}

// The viewer on a log with its count complete, the page in the middle.
bool startCounted(const std::string& path)
{
    if (!bench_viewer::start(path))
        return false;
    runMessageLoop();
    return lineCountComplete();
}

void addIo(benchmark::State& state, const bench_logs::IoSample& io)
{
    const double runs = static_cast<double>(state.iterations());
    state.counters["bytes_read"] = static_cast<double>(io.bytes) / runs;
    state.counters["reads"] = static_cast<double>(io.reads) / runs;
}

// A move and the paint that shows it, as the loop serves a key: the move, then a pump.
template <typename Move> void timeMoves(benchmark::State& state, Move move)
{
    bench_logs::IoSample io;
    for (auto _ : state) {
        std::fflush(viewer().document.file);
        const bench_logs::IoSample before = bench_logs::sampleIo();
        move();
        headlessPump();
        const bench_logs::IoSample delta = bench_logs::readsSince(before, bench_logs::sampleIo());
        io.bytes += delta.bytes;
        io.reads += delta.reads;
    }
    addIo(state, io);
}

// Ctrl+G to a line in the middle of the file, alternating with one ten lines on, so every
// jump moves the page.
void BM_GoToLine(benchmark::State& state)
{
    if (!startCounted(logOf(static_cast<int>(state.range(0))))) {
        state.SkipWithError("the count did not complete");
        return;
    }
    const uint64_t middle = countedLines() / 2;
    bool other = false;
    timeMoves(state, [&] {
        other = !other;
        goToLine(middle + (other ? 10 : 0));
    });
    bench_viewer::stop();
}

// Ctrl+G to a time two fifths into the day, alternating with one a second later.
void BM_GoToTime(benchmark::State& state)
{
    if (!startCounted(logOf(static_cast<int>(state.range(0))))) {
        state.SkipWithError("the count did not complete");
        return;
    }
    bool other = false;
    int32_t mostReads = 0;
    timeMoves(state, [&] {
        other = !other;
        const Timestamp time{true, true, 2026,
                             12,   22,   2 * DayMilliseconds / 5 + (other ? 1000 : 0)};
        goToTime(time);
        mostReads = std::max(mostReads, lastTimeReads());
    });
    state.counters["probe_reads"] = mostReads;
    bench_viewer::stop();
}

// Page Down from the middle, alternating with Page Up: the plain move the jumps compare with.
void BM_PageMove(benchmark::State& state)
{
    if (!startCounted(logOf(static_cast<int>(state.range(0))))) {
        state.SkipWithError("the count did not complete");
        return;
    }
    goToFraction(FractionWhole / 2);
    headlessPump();
    bool down = false;
    timeMoves(state, [&] {
        down = !down;
        if (down)
            pageDown();
        else
            pageUp();
    });
    bench_viewer::stop();
}

void logNames(benchmark::internal::Benchmark* bench)
{
    bench->ArgName("log")->Arg(0)->Arg(1);
}

BENCHMARK(BM_CountAgainstCat)
    ->Name("lineCount")
    ->Apply(logNames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_KeyToPaintDuringCount)
    ->Name("lineCount/key-to-paint")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_GoToLine)->Name("goto/line")->Apply(logNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GoToTime)->Name("goto/time")->Apply(logNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageMove)->Name("goto/pageMove")->Apply(logNames)->Unit(benchmark::kMicrosecond);

} // namespace
