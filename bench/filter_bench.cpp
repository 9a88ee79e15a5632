// Filter view benchmarks: the first filtered page of a log where every 16th line matches
// against a normal page load (in-process); the gatherings to a filtered row 8 GiB away in real
// log lines (forward, upwards from the end, in the opposite view) against `cat` in the same
// run (warm page cache), and the worst time from a key to its paint during the forward one;
// Ctrl+Enter over the 8 GiB log with 1% of its lines matching against `cat`. The 8 GiB log
// is find_bench.cpp's, kept at /tmp/tavrune-bench/real-8g.log.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "allocation_count.h"
#include "bench_logs.h"
#include "headless_viewer.h"
#include "key_waits.h"
#include "paging/page_loader.h"
#include "platform/posix/headless/headless.h"
#include "search/filter_running.h"
#include "search/filter_view.h"
#include "search/whole_export.h"
#include "state/viewer_state.h"

namespace
{

using bench_logs::catSeconds;
using bench_logs::Clock;
using bench_logs::secondsSince;
using bench_logs::sizeOf;

constexpr const char* RealLogPath = "/tmp/tavrune-bench/real-8g.log";
constexpr uint64_t DenseLogSize = 64ull << 20;
constexpr const char* DenseText = "DEBUG worker-1"; // workers 13 and 17 of DEBUG: 1 line in 16
constexpr const char* RareText = "segfault at";     // the one hit line, 1 MiB before the end
constexpr const char* OnePercentText = ".01";       // milliseconds 010 to 019
// Every generated line ends in a blank (its padding) or, with no word, in its worker's digit;
// the hit line ends in a letter. A regular expression with no literal: the DFA asks every row.
constexpr const char* EveryLineButTheHit = "[ 0-9]$";
constexpr const char* EveryLineHolds = "2026-12-22 "; // the date, on every line

bool startOn(const std::string& path, const char* text)
{
    if (!bench_viewer::start(path))
        return false;
    std::snprintf(viewer().search.searchText, SearchCapacity, "%s", text);
    return true;
}

// The filter view switched on at the page, its first slice run by F4 as the key does.
void switchOn()
{
    viewer().filter.view = FilterView::Matching;
    startFilterFill(viewer().page.pageStart, false);
}

const bench_logs::Log& denseLog()
{
    static bench_logs::Log log;
    if (log.path.empty())
        bench_logs::generate(log, "64MiB-dense.log", DenseLogSize, 0, {}, 0);
    return log;
}

// A normal page load at the top, then the first filtered page of the same rows' file: each
// timed alone, the ratio reported.
void BM_FirstFilteredPage(benchmark::State& state)
{
    const std::string& path = denseLog().path;
    if (!startOn(path, DenseText)) {
        state.SkipWithError("the viewer did not start");
        return;
    }
    ViewerState& s = viewer();
    double pageTotal = 0;
    double filterTotal = 0;
    double gatherTotal = 0;
    for (auto _ : state) {
        s.filter.view = FilterView::Off;
        s.page.pageStart = 0;
        s.page.loadMode = LoadMode::Reload;
        Clock::time_point start = Clock::now();
        loadPage();
        pageTotal += secondsSince(start);
        start = Clock::now();
        switchOn();
        while (filterGathering() && s.filter.rowsFound < s.layout.rowCount)
            runFilterSlice();
        gatherTotal += secondsSince(start);
        s.page.loadMode = LoadMode::Reload;
        loadPage();
        const double seconds = secondsSince(start);
        filterTotal += seconds;
        state.SetIterationTime(seconds);
        endFilterGathering();
    }
    state.counters["rows"] = s.filter.rowsFound;
    state.counters["filter_per_page"] = filterTotal / pageTotal;
    state.counters["gather_per_page"] = gatherTotal / pageTotal;
    state.counters["page_us"] = pageTotal / static_cast<double>(state.iterations()) * 1e6;
    bench_viewer::stop();
}

// How a gathering over the 8 GiB log goes: F4 at the top, timed until its one row shows (the
// scan reads nearly the whole file before it); End in the view, timed until it has read up to
// the file's start (the one row lies near the end, the rest of the page is looked for above
// it); F4 at the top where no row is kept, timed until the scan meets the file's end.
enum class FarGoal { FirstRow, UpToTheStart, DownToTheEnd };

// The view, the search text (a regular expression or not) and the gathering.
struct FarGathering {
    FilterView view;
    const char* text;
    bool regex;
    FarGoal goal;
};

bool stillGathering(FarGoal goal)
{
    const FilterState& f = viewer().filter;
    switch (goal) {
    case FarGoal::FirstRow:
        return filterGathering() && f.rowsFound == 0;
    case FarGoal::UpToTheStart:
        return filterGathering();
    case FarGoal::DownToTheEnd:
        return f.goal == FilterGoal::Fill;
    }
    return false;
}

// The gathering timed against `cat` in the same run.
void BM_FilterFarAgainstCat(benchmark::State& state, FarGathering far)
{
    const uint64_t size = sizeOf(RealLogPath);
    if (size == 0) {
        state.SkipWithError("run find/8GiB first: it writes the 8 GiB log");
        return;
    }
    catSeconds(RealLogPath);
    double filterTotal = 0;
    double catTotal = 0;
    for (auto _ : state) {
        catTotal += catSeconds(RealLogPath);
        if (!startOn(RealLogPath, far.text)) {
            state.SkipWithError("the viewer did not start");
            return;
        }
        viewer().search.regex = far.regex;
        const Clock::time_point start = Clock::now();
        viewer().filter.view = far.view;
        const bool fromEnd = far.goal == FarGoal::UpToTheStart;
        startFilterFill(fromEnd ? viewer().document.fileSize : viewer().page.pageStart, false);
        while (stillGathering(far.goal))
            runFilterSlice();
        const double seconds = secondsSince(start);
        const bool found = viewer().filter.rowsFound == (far.goal == FarGoal::DownToTheEnd ? 0 : 1);
        bench_viewer::stop();
        if (!found) {
            state.SkipWithError("the filter did not find the rows it should");
            return;
        }
        filterTotal += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["filter_per_cat"] = catTotal / filterTotal;
    state.counters["filter_GBps"] =
        static_cast<double>(size) * static_cast<double>(state.iterations()) / filterTotal / 1e9;
}

// A key queued before each slice of that scan waits out the slice (key_waits.h): the worst
// time from the key to its paint, and the heap allocations made meanwhile (0).
void BM_KeyToPaintDuringFilter(benchmark::State& state)
{
    for (auto _ : state) {
        if (!startOn(RealLogPath, RareText)) {
            state.SkipWithError("the viewer did not start");
            return;
        }
        switchOn();
        key_waits::measure(
            state, [] { return filterGathering() && viewer().filter.rowsFound == 0; },
            runFilterSlice);
        bench_viewer::stop();
    }
}

// Ctrl+Enter over the 8 GiB log, 1% of its lines matching, into an export file of this run.
void BM_WholeExportAgainstCat(benchmark::State& state)
{
    const uint64_t size = sizeOf(RealLogPath);
    if (size == 0) {
        state.SkipWithError("run find/8GiB first: it writes the 8 GiB log");
        return;
    }
    const std::string target = bench_logs::tempPath("Tavrune.txt");
    catSeconds(RealLogPath);
    double exportTotal = 0;
    double catTotal = 0;
    uint64_t written = 0;
    for (auto _ : state) {
        catTotal += catSeconds(RealLogPath);
        unlink(target.c_str());
        if (!startOn(RealLogPath, OnePercentText)) {
            state.SkipWithError("the viewer did not start");
            return;
        }
        const std::wstring wide(target.begin(), target.end());
        std::swprintf(viewer().document.exportPath, PathCapacity, L"%ls", wide.c_str());
        const Clock::time_point start = Clock::now();
        onWholeExportKey();
        while (wholeExportRunning())
            runWholeExportSlice();
        const double seconds = secondsSince(start);
        bench_viewer::stop();
        written = sizeOf(target);
        exportTotal += seconds;
        state.SetIterationTime(seconds);
    }
    unlink(target.c_str());
    state.counters["export_per_cat"] = catTotal / exportTotal;
    state.counters["written_MB"] = static_cast<double>(written) / 1e6;
    state.counters["block_KiB"] = ExportBlockBytes / 1024;
}

BENCHMARK(BM_FirstFilteredPage)
    ->Name("filter/first-page/dense")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterFarAgainstCat, far,
                  FarGathering{FilterView::Matching, RareText, false, FarGoal::FirstRow})
    ->Name("filter/8GiB/far")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FilterFarAgainstCat, far_up,
                  FarGathering{FilterView::Matching, RareText, false, FarGoal::UpToTheStart})
    ->Name("filter/8GiB/far-up")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FilterFarAgainstCat, opposite_far,
                  FarGathering{FilterView::Opposite, EveryLineButTheHit, true, FarGoal::FirstRow})
    ->Name("filter/8GiB/opposite-far")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FilterFarAgainstCat, opposite_none,
                  FarGathering{FilterView::Opposite, EveryLineHolds, false, FarGoal::DownToTheEnd})
    ->Name("filter/8GiB/opposite-none")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_KeyToPaintDuringFilter)
    ->Name("filter/key-to-paint")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_WholeExportAgainstCat)
    ->Name("filter/8GiB/export-1pct")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
