// Scan pool benchmarks over the 8 GiB real log and the 4 GiB UTF-16LE log of find_bench.cpp,
// each case in one run beside `cat` and beside a plain loop of pread and memchr on the same
// pool threads: F3 with 1, 2, 4 and 8 workers and with the pool's own count, the single scan
// in the message loop, the whole line count and Ctrl+Enter of 1% of the lines the same ways,
// and the find and the count with the log evicted from the page cache before every read of it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "bench_logs.h"
#include "export_runs.h"
#include "find_runs.h"
#include "paging/line_counting.h"
#include "search/scan_workers.h"

namespace
{

using bench_logs::catSeconds;
using bench_logs::Clock;
using bench_logs::secondsSince;

constexpr const char* LogPath = "/tmp/tavrune-bench/real-8g.log";       // made by find_bench.cpp
constexpr const char* Utf16LogPath = "/tmp/tavrune-bench/utf16-4g.log"; // by find_bench.cpp too
constexpr const char* RareText = "segfault at";
constexpr const char* CommonText = "upstreamed";
constexpr const char* RareTextInCapitals = "SEGFAULT AT";
constexpr const char* OnePercentText = ".01"; // milliseconds 010 to 019: 1% of the lines
constexpr int32_t DefaultWorkers = 0;         // the pool's own count for the cores it may use
constexpr int32_t SingleScan = -1;            // no chunks: the find reads in the message loop

// Drops the log from the page cache, so the next read comes from the disk.
void evict(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0)
        return;
    posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    close(descriptor);
}

// The size of the file at path, 0 when it cannot be opened.
uint64_t fileBytes(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    std::fseek(file, 0, SEEK_END);
    const auto size = static_cast<uint64_t>(std::ftell(file));
    std::fclose(file);
    return size;
}

// The pread + memchr loop's job: a chunk, read whole and searched for a byte the log lacks.
struct LoopJob {
    uint64_t start;
    uint64_t end;
};

void loopWork(const void* /*context*/, const ScanJob& job, int32_t /*worker*/, char* buffer,
              ScanReply& reply)
{
    LoopJob chunk{};
    std::memcpy(&chunk, job.bytes, sizeof chunk);
    const size_t got = readScanFile(chunk.start, buffer, chunk.end - chunk.start);
    const bool found = std::memchr(buffer, '\x01', got) != nullptr;
    std::memcpy(reply.bytes, &found, sizeof found);
}

// The loop through the whole log on the pool's workers, two chunks a worker ahead and taken
// in file order, as the find takes them; its seconds, or 0 when it could not run.
double loopSeconds(const std::string& path)
{
    const uint64_t size = fileBytes(path);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    const Clock::time_point start = Clock::now();
    if (!beginScan(file, loopWork, nullptr)) {
        std::fclose(file);
        return 0;
    }
    const uint64_t chunks = (size + ScanChunkBytesMost - 1) / ScanChunkBytesMost;
    const uint64_t ahead = 2 * static_cast<uint64_t>(scanWorkerCount());
    int32_t slots[ScanSlots];
    uint64_t posted = 0;
    for (uint64_t taken = 0; taken < chunks; ++taken) {
        for (; posted < chunks && posted - taken < ahead; ++posted) {
            ScanJob job{};
            const LoopJob chunk{posted * ScanChunkBytesMost,
                                std::min(size, (posted + 1) * ScanChunkBytesMost)};
            std::memcpy(job.bytes, &chunk, sizeof chunk);
            slots[posted % ScanSlots] = postScanJob(job, false);
        }
        ScanReply reply{};
        while (!takeScanReply(slots[taken % ScanSlots], reply, 1000)) {
        }
    }
    const double seconds = secondsSince(start);
    cancelScan();
    std::fclose(file);
    return seconds;
}

// F3 from the top of the log with `workers` workers (or the single scan); its seconds, or 0
// when it did not land on the hit.
double findSeconds(const std::string& path, const char* text, int32_t workers, bool anyCase)
{
    if (!find_runs::startOn(path, text, anyCase))
        return 0;
    if (workers == SingleScan)
        viewer().find.chunks.chunkBytes = 0;
    const Clock::time_point start = Clock::now();
    const bool found = find_runs::findFromTop();
    const double seconds = secondsSince(start);
    bench_viewer::stop();
    return found ? seconds : 0;
}

// The whole line count of the log with `workers` workers (or in the message loop alone), as
// the loop runs it at idle; its seconds, or 0 when it did not complete.
double countSeconds(const std::string& path, int32_t workers)
{
    if (!bench_viewer::start(path))
        return 0;
    if (workers == SingleScan)
        viewer().lineCount.chunks.chunkBytes = 0;
    const Clock::time_point start = Clock::now();
    while (lineCountRunning())
        runLineCountSlice();
    const double seconds = secondsSince(start);
    const bool complete = lineCountComplete();
    bench_viewer::stop();
    return complete ? seconds : 0;
}

// Ctrl+Enter of the rows that hold `text` with `workers` workers (or in the message loop
// alone), into an export file of this run; its seconds, or 0 when it did not complete.
double exportSeconds(const std::string& path, const char* text, int32_t workers)
{
    const std::string target = bench_logs::tempPath("Tavrune.txt");
    if (!export_runs::startOn(path, text, target))
        return 0;
    if (workers == SingleScan)
        viewer().filter.wholeExport.chunks.chunkBytes = 0;
    const double seconds = export_runs::exportSeconds();
    bench_viewer::stop();
    const bool written = bench_logs::sizeOf(target) > 0;
    unlink(target.c_str());
    return written ? seconds : 0;
}

enum class ScanKind { Find, Count, Export };

struct ScanCase {
    ScanKind kind;
    const char* text; // the find's or the export's
    bool anyCase;
    bool evicted;
    const char* path = LogPath;
};

double scanSeconds(const std::string& path, const ScanCase& scan, int32_t workers)
{
    switch (scan.kind) {
    case ScanKind::Find:
        return findSeconds(path, scan.text, workers, scan.anyCase);
    case ScanKind::Count:
        return countSeconds(path, workers);
    case ScanKind::Export:
        return exportSeconds(path, scan.text, workers);
    }
    return 0;
}

// One iteration: cat, the pread loop and the find or the count, each after an eviction when the
// case asks.
// Counters: scan_per_cat, loop_per_cat and scan_per_loop over the iterations, and the GB/s.
void BM_Scan(benchmark::State& state, ScanCase scan)
{
    const std::string path = scan.path;
    const auto workers = static_cast<int32_t>(state.range(0));
    if (!startScanWorkers(workers == SingleScan ? DefaultWorkers : workers)) {
        state.SkipWithError("no worker started");
        return;
    }
    if (!scan.evicted)
        catSeconds(path); // warms the page cache
    double cat = 0;
    double loop = 0;
    double find = 0;
    for (auto _ : state) {
        if (scan.evicted)
            evict(path);
        cat += catSeconds(path);
        if (scan.evicted)
            evict(path);
        loop += loopSeconds(path);
        if (scan.evicted)
            evict(path);
        const double seconds = scanSeconds(path, scan, workers);
        if (seconds == 0 || cat == 0 || loop == 0) {
            state.SkipWithError("a run failed (are the logs made? run find/ first)");
            return;
        }
        find += seconds;
        state.SetIterationTime(seconds);
    }
    const double bytes =
        static_cast<double>(fileBytes(path)) * static_cast<double>(state.iterations());
    state.counters["workers"] = scanWorkerCount();
    state.counters["scan_GBps"] = bytes / find / 1e9;
    state.counters["scan_per_cat"] = cat / find;
    state.counters["loop_per_cat"] = cat / loop;
    state.counters["scan_per_loop"] = loop / find;
}

void workerCounts(benchmark::internal::Benchmark* bench)
{
    for (const int64_t workers : {1, 2, 4, 8, DefaultWorkers, SingleScan})
        bench->Arg(workers);
}

BENCHMARK_CAPTURE(BM_Scan, rare, ScanCase{ScanKind::Find, RareText, false, false})
    ->Name("scan/8GiB/rare/workers")
    ->Apply(workerCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Scan, common, ScanCase{ScanKind::Find, CommonText, false, false})
    ->Name("scan/8GiB/common/workers")
    ->Apply(workerCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Scan, anycase, ScanCase{ScanKind::Find, RareTextInCapitals, true, false})
    ->Name("scan/8GiB/rare-anycase/workers")
    ->Apply(workerCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Scan, count, ScanCase{ScanKind::Count, nullptr, false, false})
    ->Name("scan/8GiB/count/workers")
    ->Apply(workerCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Scan, export, ScanCase{ScanKind::Export, OnePercentText, false, false})
    ->Name("scan/8GiB/export-1pct/workers")
    ->Apply(workerCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Scan, countEvicted, ScanCase{ScanKind::Count, nullptr, false, true})
    ->Name("scan/8GiB/count-evicted/workers")
    ->Arg(DefaultWorkers)
    ->Arg(SingleScan)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Scan, evicted, ScanCase{ScanKind::Find, RareText, false, true})
    ->Name("scan/8GiB/rare-evicted/workers")
    ->Arg(DefaultWorkers)
    ->Arg(SingleScan)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Scan, utf16Rare,
                  ScanCase{ScanKind::Find, RareText, false, false, Utf16LogPath})
    ->Name("scan/4GiB-utf16/rare/workers")
    ->Apply(workerCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Scan, utf16Common,
                  ScanCase{ScanKind::Find, CommonText, false, false, Utf16LogPath})
    ->Name("scan/4GiB-utf16/common/workers")
    ->Apply(workerCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Scan, utf16AnyCase,
                  ScanCase{ScanKind::Find, RareTextInCapitals, true, false, Utf16LogPath})
    ->Name("scan/4GiB-utf16/rare-anycase/workers")
    ->Apply(workerCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Scan, utf16Count,
                  ScanCase{ScanKind::Count, nullptr, false, false, Utf16LogPath})
    ->Name("scan/4GiB-utf16/count/workers")
    ->Apply(workerCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
