// Find benchmarks: a find through 8 GiB of real log lines with its only hit near the end,
// against `cat FILE > /dev/null` in the same run (warm page cache); the same on 1 GiB of
// lines longer than lineLimit; a regular expression without a required literal through the
// 8 GiB; the time to a hit 1 MB below the page; and the worst time from a key to its paint
// while a find runs through the 8 GiB, on the headless backend.
// The 8 GiB log is kept at /tmp/tavrune-bench/real-8g.log for later runs (bench/README.md),
// and so is the 4 GiB UTF-16LE log of the same kind of lines that F3 crosses the same way.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/entry.h"
#include "bench_logs.h"
#include "find_runs.h"
#include "headless_viewer.h"
#include "key_waits.h"
#include "document/document_opening.h"
#include "platform/posix/headless/headless.h"
#include "search/find_running.h"
#include "state/viewer_state.h"

namespace
{

using bench_logs::catSeconds;
using bench_logs::Clock;
using bench_logs::secondsSince;
using bench_logs::sizeOf;
using find_runs::findFromTop;
using find_runs::runFindToItsEnd;
using find_runs::startOn;

constexpr const char* RealLogPath = "/tmp/tavrune-bench/real-8g.log";
constexpr const char* Utf16LogPath = "/tmp/tavrune-bench/utf16-4g.log";
constexpr uint64_t Utf16LogSize = 4ull << 30;
constexpr uint64_t RealLogSize = 8ull << 30;
constexpr uint64_t WideLogSize = 1ull << 30;
constexpr size_t WideLineBytes = 6000;
constexpr uint64_t HitFromEnd = bench_logs::HitFromEnd;
// Both texts occur once, in the hit line: one holds a byte these logs rarely have, the other
// only bytes they are full of.
constexpr const char* RareText = "segfault at";
constexpr const char* CommonText = "upstreamed";
constexpr const char* RareTextInCapitals = "SEGFAULT AT";
constexpr const char* CommonTextInCapitals = "UPSTREAMED";
constexpr const char* HitLine = "2026-12-22 23:59:59.999 ERROR worker-07 segfault at 0x7f3a"
                                " after upstreamed retry\n";
// A regular expression (F7) that holds no required literal, so the find asks the DFA about
// every row: it matches "0x7f3a after" in the hit line alone (no other line has an x).
constexpr const char* NoLiteralPattern = "\\d[xX][\\da-f]{4}\\s[a-z]+";

// The 8 GiB log, made once and kept.
const std::string& realLog()
{
    static const std::string path = bench_logs::keptLog(RealLogPath, RealLogSize, HitLine);
    return path;
}

// The 4 GiB UTF-16LE log, made once and kept.
const std::string& utf16Log()
{
    static const std::string path =
        bench_logs::keptLogWrittenBy(Utf16LogPath, [](const std::string& temporary) {
            bench_logs::writeUtf16Log(temporary, Utf16LogSize, HitLine);
        });
    return path;
}

// The 1 GiB log of lines longer than lineLimit, for this run only.
const bench_logs::Log& wideLog()
{
    static bench_logs::Log log;
    if (log.path.empty()) {
        log.path = bench_logs::tempPath("1GiB-wide.log");
        log.size = WideLogSize;
        bench_logs::writeLog(log.path, WideLogSize, WideLineBytes, HitLine);
    }
    return log;
}

void BM_FindAgainstCat(benchmark::State& state, const std::string& path, const char* text,
                       bool anyCase = false, bool regex = false)
{
    const uint64_t size = sizeOf(path);
    catSeconds(path); // warms the page cache
    double findTotal = 0;
    double catTotal = 0;
    for (auto _ : state) {
        catTotal += catSeconds(path);
        if (!startOn(path, text, anyCase, regex)) {
            state.SkipWithError("the viewer did not start");
            return;
        }
        const Clock::time_point start = Clock::now();
        const bool found = findFromTop();
        const double seconds = secondsSince(start);
        bench_viewer::stop();
        if (!found) {
            state.SkipWithError("the find did not land on the hit");
            return;
        }
        findTotal += seconds;
        state.SetIterationTime(seconds);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["find_GBps"] = static_cast<double>(size) * runs / findTotal / 1e9;
    state.counters["cat_GBps"] = static_cast<double>(size) * runs / catTotal / 1e9;
    state.counters["find_per_cat"] = catTotal / findTotal;
}

void BM_Find8GiB(benchmark::State& state, const char* text)
{
    BM_FindAgainstCat(state, realLog(), text);
}

// The same texts in capitals, found in the log's lower case by any-case matching (F6).
void BM_Find8GiBAnyCase(benchmark::State& state, const char* text)
{
    BM_FindAgainstCat(state, realLog(), text, true);
}

void BM_Find4GiBUtf16(benchmark::State& state, const char* text)
{
    BM_FindAgainstCat(state, utf16Log(), text);
}

// The same log with any case (F6) and with the regular expression without a literal (F7).
void BM_Find4GiBUtf16AnyCase(benchmark::State& state, const char* text)
{
    BM_FindAgainstCat(state, utf16Log(), text, true);
}

void BM_Find4GiBUtf16Regex(benchmark::State& state, const char* pattern)
{
    BM_FindAgainstCat(state, utf16Log(), pattern, false, true);
}

// The text as a regular expression through the whole log.
void BM_Find8GiBRegex(benchmark::State& state, const char* pattern)
{
    BM_FindAgainstCat(state, realLog(), pattern, false, true);
}

void BM_Find1GiBWide(benchmark::State& state)
{
    BM_FindAgainstCat(state, wideLog().path, RareText);
}

// Shift+F3 from the hit line (from HitFromEnd before the end, at or before its start) back
// through the whole log, which holds no earlier hit; the time against `cat` in the same run.
void BM_FindBackward(benchmark::State& state, const std::string& (*log)())
{
    const std::string& path = log();
    const uint64_t size = sizeOf(path);
    const FileOffset from = size - HitFromEnd;
    catSeconds(path);
    double total = 0;
    double catTotal = 0;
    for (auto _ : state) {
        catTotal += catSeconds(path);
        if (!startOn(path, RareText)) {
            state.SkipWithError("the viewer did not start");
            return;
        }
        viewer().page.pageStart = from;
        const Clock::time_point start = Clock::now();
        headlessKeyDown(VK_SHIFT);
        headlessKeyPress(VK_F3);
        headlessKeyUp(VK_SHIFT);
        runFindToItsEnd();
        const double seconds = secondsSince(start);
        const bool notFound = viewer().page.pageStart == from && !findRunning();
        bench_viewer::stop();
        if (!notFound) {
            state.SkipWithError("the backward find did not end without a hit");
            return;
        }
        total += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["find_GBps"] =
        static_cast<double>(from) * static_cast<double>(state.iterations()) / total / 1e9;
    state.counters["find_per_cat"] =
        catTotal * static_cast<double>(from) / static_cast<double>(size) / total;
}

// A hit 1 MB below the page: the time from F3 to the landed page, the first slice alone.
void BM_FindNear(benchmark::State& state)
{
    const std::string& path = realLog();
    const uint64_t hitAt = sizeOf(path) - HitFromEnd;
    const FileOffset from = hitAt - 1000000;
    if (!startOn(path, RareText)) {
        state.SkipWithError("the viewer did not start");
        return;
    }
    for (auto _ : state) {
        viewer().page.pageStart = from;
        headlessKeyPress(VK_F3);
        headlessPump();
        if (findRunning() || viewer().page.pageStart == from) {
            state.SkipWithError("F3 did not land on the hit at once");
            break;
        }
    }
    bench_viewer::stop();
}

// The viewer on the headless backend runs a find through the 8 GiB log with a key waiting
// before each slice (key_waits.h); the heap allocations made during it, the keys and their
// paints included, must be 0.
void BM_KeyToPaintDuringFind(benchmark::State& state)
{
    const std::string& path = realLog();
    for (auto _ : state) {
        if (!startOn(path, RareText)) {
            state.SkipWithError("the viewer did not start");
            return;
        }
        startFind(FindDirection::Forward);
        key_waits::measure(state, findRunning, runFindSlice);
        bench_viewer::stop();
    }
}

BENCHMARK_CAPTURE(BM_Find8GiB, rare, RareText)
    ->Name("find/8GiB/rare")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Find8GiB, common, CommonText)
    ->Name("find/8GiB/common")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Find8GiBAnyCase, rare, RareTextInCapitals)
    ->Name("find/8GiB/rare/anycase")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Find8GiBAnyCase, common, CommonTextInCapitals)
    ->Name("find/8GiB/common/anycase")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Find4GiBUtf16, rare, RareText)
    ->Name("find/4GiB-utf16/rare")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Find4GiBUtf16, common, CommonText)
    ->Name("find/4GiB-utf16/common")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Find4GiBUtf16AnyCase, rare, RareTextInCapitals)
    ->Name("find/4GiB-utf16/rare/anycase")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Find4GiBUtf16Regex, no_literal, NoLiteralPattern)
    ->Name("find/4GiB-utf16/regex/no-literal")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Find8GiBRegex, no_literal, NoLiteralPattern)
    ->Name("find/8GiB/regex/no-literal")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Find1GiBWide)
    ->Name("find/1GiB-wide")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FindBackward, real, realLog)
    ->Name("find/8GiB/backward")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FindBackward, utf16, utf16Log)
    ->Name("find/4GiB-utf16/backward")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_FindNear)->Name("find/1MB-below")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyToPaintDuringFind)
    ->Name("find/key-to-paint")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
