// Regular-expression benchmarks: the scan of 8 GiB of real log lines for the first matching
// row, against `cat FILE > /dev/null` in the same run (warm page cache): the pattern's
// required literal fed to the find's fast filter with the DFA on the rows it gives, or the
// DFA over every row; and a hostile pattern on long rows at 1x, 2x and 4x the
// input, by the lazy DFA and by the span search, to show time linear in the bytes. The 8 GiB
// log is kept at /tmp/tavrune-bench/regex-8g.log for later runs (bench/README.md).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_logs.h"
#include "regex/regex_compiler.h"
#include "regex/regex_dfa.h"
#include "regex/regex_spans.h"
#include "search/find_scan.h"
#include "search/matcher.h"

namespace
{

using bench_logs::catSeconds;
using bench_logs::Clock;
using bench_logs::secondsSince;

constexpr const char* RegexLogPath = "/tmp/tavrune-bench/regex-8g.log";
constexpr uint64_t RegexLogSize = 8ull << 30;
constexpr const char* HitLine =
    "2026-12-22 23:59:59.999 ERROR worker-07 upstream timeout after 2500 ms retry\n";
constexpr size_t BlockBytes = 1 << 20;
constexpr int32_t RowBytes = 4095; // the stored bytes of a row at the default line limit

RegexProgram program;
RegexDfaCache cache;
RegexThreads threads;
RegexSpan spans[RowBytes];

bool compilePattern(const char* pattern)
{
    compileRegex(pattern, static_cast<int32_t>(std::strlen(pattern)), false, false, program);
    return program.error.kind == RegexErrorKind::None;
}

// The find's filter for the program's required literal: an exact matcher of the literal,
// looked for by its rarest byte in the sample and a second one when that is frequent, as the
// find picks them.
Matcher literalMatcher;

FindText literalFilter(const unsigned char* sample, size_t sampleLength)
{
    char text[RegexLiteralMost + 1] = {};
    std::memcpy(text, program.literal, static_cast<size_t>(program.literalLength));
    compileMatcher(literalMatcher, text, MatchMode::Exact, MatchSyntax::Literal, false);
    const auto* sampled = reinterpret_cast<const char*>(sample);
    FindText filter{&literalMatcher, rarestAnchor(literalMatcher, sampled, sampleLength)};
    if (filter.anchor >= 0 && frequentAnchor(literalMatcher, filter.anchor, sampled, sampleLength))
        filter.partner = anchorPartner(literalMatcher, filter.anchor);
    return filter;
}

// The first matching row of a block of whole lines that starts the file's line at `start`,
// the DFA run only on the rows the filter finds the literal in.
RegexRowFound filteredScan(const FindText& text, const unsigned char* bytes, size_t length,
                           FileOffset start, FileOffset fileEnd)
{
    ForwardCursor cursor{start, start, ~FileOffset{0}};
    const FindBlock block{reinterpret_cast<const char*>(bytes), start, length};
    const RowRule rule{RowBytes, fileEnd};
    for (;;) {
        const ScanResult result = scanForward(text, block, rule, cursor);
        if (result.outcome != ScanOutcome::Found)
            return {};
        const auto rowAt = static_cast<size_t>(result.rowStart - start);
        size_t end = rowAt;
        while (end < length && end - rowAt < RowBytes && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const auto rowLength = static_cast<int32_t>(end - rowAt);
        if (regexRowMatches(program, cache, bytes + rowAt, rowLength))
            return {true, rowAt, rowLength};
        cursor.next = start + end; // the rest of the row is decided
    }
}

// Reads the file in blocks of whole lines and gives the file offset of the first matching
// row, or -1.
int64_t firstMatchInFile(const std::string& path, uint64_t size, bool useFilter)
{
    static std::vector<unsigned char> buffer(BlockBytes + RowBytes + 1);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return -1;
    int64_t blockStart = 0;
    size_t kept = 0;
    int64_t found = -1;
    FindText text{};
    for (bool first = true;; first = false) {
        const size_t read = std::fread(buffer.data() + kept, 1, BlockBytes, file);
        const size_t filled = kept + read;
        if (filled == 0)
            break;
        if (first)
            text = literalFilter(buffer.data(), std::min<size_t>(filled, 1 << 16));
        // Whole lines only, unless the file ends here.
        size_t usable = filled;
        if (read != 0) {
            while (usable > 0 && buffer[usable - 1] != '\n')
                --usable;
            if (usable == 0)
                usable = filled;
        }
        const RegexRowFound row =
            useFilter ? filteredScan(text, buffer.data(), usable,
                                     static_cast<FileOffset>(blockStart), size)
                      : regexFirstMatchingRow(program, cache, buffer.data(), usable, RowBytes);
        if (row.found) {
            found = blockStart + static_cast<int64_t>(row.start);
            break;
        }
        if (read == 0)
            break;
        kept = filled - usable;
        std::memmove(buffer.data(), buffer.data() + usable, kept);
        blockStart += static_cast<int64_t>(usable);
    }
    std::fclose(file);
    return found;
}

void BM_ScanAgainstCat(benchmark::State& state, const char* pattern, bool useFilter, bool expectHit)
{
    const std::string path = bench_logs::keptLog(RegexLogPath, RegexLogSize, HitLine);
    if (!compilePattern(pattern)) {
        state.SkipWithError("the pattern does not compile");
        return;
    }
    catSeconds(path); // warms the page cache
    double scanTotal = 0;
    double catTotal = 0;
    for (auto _ : state) {
        catTotal += catSeconds(path);
        const Clock::time_point start = Clock::now();
        const int64_t found = firstMatchInFile(path, RegexLogSize, useFilter);
        const double seconds = secondsSince(start);
        if ((found >= 0) != expectHit) {
            state.SkipWithError(expectHit ? "the hit was not found" : "a row matched");
            return;
        }
        scanTotal += seconds;
        state.SetIterationTime(seconds);
    }
    const double runs = static_cast<double>(state.iterations());
    const double bytes = static_cast<double>(RegexLogSize) * runs;
    state.counters["scan_MBps"] = bytes / scanTotal / 1e6;
    state.counters["cat_MBps"] = bytes / catTotal / 1e6;
    state.counters["scan_per_cat"] = catTotal / scanTotal;
}

BENCHMARK_CAPTURE(BM_ScanAgainstCat, rare_literal, "timeout after \\d+ ms", true, true)
    ->Name("regex/8GiB/rare-literal")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScanAgainstCat, no_literal, "[a-z]+ms [a-z]+ retry", false, false)
    ->Name("regex/8GiB/no-literal")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ScanAgainstCat, its_literal, "[a-z]+ms [a-z]+ retry", true, false)
    ->Name("regex/8GiB/no-literal-with-its-filter")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Lines of 4000 'a's, which the hostile pattern never matches.
const std::vector<unsigned char>& hostileLines(size_t bytes)
{
    static std::vector<unsigned char> lines;
    if (lines.size() != bytes) {
        lines.assign(bytes, 'a');
        for (size_t at = 4000; at < bytes; at += 4001)
            lines[at] = '\n';
    }
    return lines;
}

// The hostile pattern compiled and its lines for the run's size, or null after an error.
const std::vector<unsigned char>* hostileSetUp(benchmark::State& state)
{
    if (!compilePattern("(a*)*b")) {
        state.SkipWithError("the pattern does not compile");
        return nullptr;
    }
    return &hostileLines(static_cast<size_t>(state.range(0)) << 20);
}

void BM_HostileDfa(benchmark::State& state)
{
    const std::vector<unsigned char>* hostile = hostileSetUp(state);
    if (hostile == nullptr)
        return;
    const std::vector<unsigned char>& lines = *hostile;
    for (auto _ : state) {
        const RegexRowFound row =
            regexFirstMatchingRow(program, cache, lines.data(), lines.size(), RowBytes);
        benchmark::DoNotOptimize(row);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_HostileDfa)
    ->Name("regex/hostile/dfa-MiB")
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond);

void BM_HostileSpans(benchmark::State& state)
{
    const std::vector<unsigned char>* hostile = hostileSetUp(state);
    if (hostile == nullptr)
        return;
    const std::vector<unsigned char>& lines = *hostile;
    for (auto _ : state) {
        int32_t matched = 0;
        for (size_t at = 0; at + 4000 <= lines.size(); at += 4001)
            matched +=
                regexMatchSpans(program, threads, lines.data() + at, 4000, spans, RowBytes).matched;
        benchmark::DoNotOptimize(matched);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_HostileSpans)
    ->Name("regex/hostile/spans-MiB")
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);

} // namespace
