// The real paint: the viewer started on the headless backend over a log whose lines are
// wider than any window, then a full paint (requestRedraw and a pump until idle) of the normal
// 900 x 619 window and of the maximised 1920 x 1080 one, drawing the page as it is (Current)
// or reading it first (Reload), against a plain copy of the same number of pixels. The same
// paints of a UTF-8 log of mixed Latin, Cyrillic and CJK text compare with the ASCII ones.
// Heap allocations are counted through replaced operator new/delete and malloc entries; the
// paints measured come after the first one at each size, so the counter must stay 0, and so
// must it over a walk with the keys.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/entry.h"
#include "bench_logs.h"
#include "headless_viewer.h"
#include "document/document_opening.h"
#include "platform/posix/headless/headless.h"
#include "state/character_columns.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

// Sanitizers bring their own allocator, which these entries must not bypass.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TAVRUNE_COUNT_ALLOCATIONS 0
#else
#define TAVRUNE_COUNT_ALLOCATIONS 1
#endif

namespace
{

std::atomic<uint64_t> newCalls{0};
std::atomic<uint64_t> mallocCalls{0};

uint64_t allocations()
{
    return newCalls.load(std::memory_order_relaxed) + mallocCalls.load(std::memory_order_relaxed);
}

} // namespace

uint64_t heapAllocations()
{
    return allocations();
}

#if TAVRUNE_COUNT_ALLOCATIONS

// The C library's own entries, which the ones below count and forward to.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) noexcept
{
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept
{
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept
{
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

void* memalign(size_t alignment, size_t size) noexcept
{
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, size_t alignment, size_t size) noexcept
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    void* got = __libc_memalign(alignment, size);
    if (got == nullptr)
        return 12; // ENOMEM
    *block = got;
    return 0;
}

void free(void* block) noexcept
{
    __libc_free(block);
}
}

// The other forms of new and delete (arrays, nothrow, sized) reach these two; the aligned
// forms reach aligned_alloc and free above.
void* operator new(size_t size)
{
    newCalls.fetch_add(1, std::memory_order_relaxed);
    void* block = __libc_malloc(size != 0 ? size : 1);
    if (block == nullptr)
        std::abort();
    return block;
}

void operator delete(void* block) noexcept
{
    __libc_free(block);
}

void operator delete(void* block, size_t) noexcept
{
    __libc_free(block);
}

#endif

namespace
{

using benchmark::Counter;

constexpr uint64_t LogSize = 4ull << 20;
constexpr size_t LineBytes = 300; // wider than the 191 columns of the maximised window

enum class WindowSize { Normal, Maximised };
enum class Load { Current, Reload };

const bench_logs::Log& paintLog()
{
    static bench_logs::Log log;
    if (log.path.empty())
        bench_logs::generate(log, "paint.log", LogSize, LineBytes, {}, 0);
    return log;
}

// Lines of UTF-8 text, Latin with umlauts, Cyrillic and CJK words mixed, each at least as
// many columns wide as the ASCII log's lines are bytes, up to the same size.
const bench_logs::Log& utf8PaintLog()
{
    static bench_logs::Log log;
    if (!log.path.empty())
        return log;
    const std::string piece = "Z\xC3\xBCrich \xD0\x96\xD1\x83\xD1\x80\xD0\xBD\xD0\xB0\xD0\xBB "
                              "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E worker-07 "
                              "\xD0\xBE\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 "
                              "\xE8\xAD\xA6\xE5\x91\x8A M\xC3\xBCller; ";
    std::string line;
    while (utf8Columns(line.data(), static_cast<int32_t>(line.size())) <
           static_cast<int64_t>(LineBytes))
        line += piece;
    line += "\n";
    std::string text;
    while (text.size() + line.size() <= LogSize)
        text += line;
    log.path = bench_logs::tempPath("paint-utf8.log");
    log.size = text.size();
    if (FILE* out = std::fopen(log.path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    return log;
}

// The same text as the UTF-8 log's, as UTF-16LE after its byte-order mark, the way Windows
// tools write it.
const bench_logs::Log& utf16PaintLog()
{
    static bench_logs::Log log;
    if (!log.path.empty())
        return log;
    std::string text;
    if (FILE* in = std::fopen(utf8PaintLog().path.c_str(), "rb")) {
        char block[65536];
        for (size_t got = 0; (got = std::fread(block, 1, sizeof block, in)) > 0;)
            text.append(block, got);
        std::fclose(in);
    }
    std::string units = "\xFF\xFE";
    for (size_t at = 0; at < text.size();) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + at);
        const DecodedCharacter c = decodeUtf8(bytes, static_cast<int32_t>(text.size() - at));
        units.append(1, static_cast<char>(c.code & 0xFF)).append(1, static_cast<char>(c.code >> 8));
        at += static_cast<size_t>(c.bytes);
    }
    log.path = bench_logs::tempPath("paint-utf16.log");
    log.size = units.size();
    if (FILE* out = std::fopen(log.path.c_str(), "wb")) {
        std::fwrite(units.data(), 1, units.size(), out);
        std::fclose(out);
    }
    return log;
}

// The viewer as the program starts it on the log (quoted path, then a pump), maximised on
// request; its first paints at that size are done when this returns.
bool startViewerOn(const bench_logs::Log& log, WindowSize size)
{
    if (!bench_viewer::start(log.path))
        return false;
    if (size == WindowSize::Maximised) {
        headlessMaximize();
        headlessPump();
    }
    return viewer().page.rowLength[0] > 0;
}

void paintOnce(Load load)
{
    if (load == Load::Reload)
        viewer().page.loadMode = LoadMode::Reload;
    requestRedraw();
    headlessPump();
}

// searchText, when not empty, is in every row: each row then draws its marks a second time;
// regex reads it as a regular expression (F7).
void BM_Paint(benchmark::State& state, WindowSize size, Load load, const char* searchText,
              bool anyCase, bool regex, const bench_logs::Log& (*logOf)())
{
    const bench_logs::Log& log = logOf();
    const uint64_t startBefore = allocations();
    if (!startViewerOn(log, size)) {
        state.SkipWithError("the viewer did not start on the log");
        bench_viewer::stop();
        return;
    }
    const uint64_t start = allocations() - startBefore;
    std::strncpy(viewer().search.searchText, searchText, SearchLimit);
    viewer().search.anyCase = anyCase;
    viewer().search.regex = regex;
    const uint64_t firstBefore = allocations();
    paintOnce(load);
    const uint64_t firstPaint = allocations() - firstBefore;
    uint64_t measured = 0;
    for (auto _ : state) {
        const uint64_t before = allocations();
        paintOnce(load);
        measured += allocations() - before;
    }
    RECT client{};
    GetClientRect(headlessMainWindow(), &client);
    state.counters["width"] = client.right;
    state.counters["height"] = client.bottom;
    state.counters["rows"] = viewer().layout.rowCount;
    state.counters["columns"] = viewer().layout.columnCount;
    state.counters["utf8"] = viewer().document.utf8 ? 1 : 0;
    if (TAVRUNE_COUNT_ALLOCATIONS) {
        state.counters["start_allocs"] = Counter(static_cast<double>(start));
        state.counters["allocs"] = Counter(static_cast<double>(measured));
        state.counters["first_paint_allocs"] = Counter(static_cast<double>(firstPaint));
    } else {
        state.SetLabel("allocations not counted under sanitizers");
    }
    state.counters["pixels_per_s"] = Counter(static_cast<double>(client.right * client.bottom),
                                             Counter::kIsIterationInvariantRate);
    bench_viewer::stop();
}

// One walk through the log with the keys (pages, lines, columns, both ends, the cursor row,
// a typed and erased search letter, the wheel), each key handled and painted as the loop
// runs it. Keys that open a file (F1, Enter) are left out: the runtime allocates per open.
void BM_KeyWalk(benchmark::State& state)
{
    if (!startViewerOn(paintLog(), WindowSize::Normal)) {
        state.SkipWithError("the viewer did not start on the log");
        bench_viewer::stop();
        return;
    }
    static const int walk[] = {VK_NEXT,  VK_NEXT,   VK_DOWN, VK_UP,   VK_PRIOR,
                               VK_RIGHT, VK_LEFT,   VK_END,  VK_HOME, VK_INSERT,
                               VK_DOWN,  VK_INSERT, 'E',     VK_BACK, VK_NEXT};
    uint64_t measured = 0;
    for (auto _ : state) {
        const uint64_t before = allocations();
        for (int key : walk) {
            headlessKeyPress(key);
            headlessPump();
        }
        headlessKeyDown(VK_CONTROL);
        headlessKeyPress(VK_NEXT);
        headlessKeyPress(VK_PRIOR);
        headlessKeyUp(VK_CONTROL);
        headlessWheel(-120);
        headlessWheel(120);
        headlessPump();
        measured += allocations() - before;
    }
    if (TAVRUNE_COUNT_ALLOCATIONS)
        state.counters["allocs"] = Counter(static_cast<double>(measured));
    bench_viewer::stop();
}

// A pair of column moves, each key handled and the page painted after it as the loop runs it:
// a column move reads nothing, so what it costs the user is the paint it asks for.
void BM_ColumnMoves(benchmark::State& state, int there, int back)
{
    if (!startViewerOn(paintLog(), WindowSize::Normal)) {
        state.SkipWithError("the viewer did not start on the log");
        bench_viewer::stop();
        return;
    }
    uint64_t measured = 0;
    for (auto _ : state) {
        const uint64_t before = allocations();
        headlessKeyPress(there);
        headlessPump();
        headlessKeyPress(back);
        headlessPump();
        measured += allocations() - before;
    }
    if (TAVRUNE_COUNT_ALLOCATIONS)
        state.counters["allocs"] = Counter(static_cast<double>(measured));
    bench_viewer::stop();
}

void BM_CopyPixels(benchmark::State& state, int width, int height)
{
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint32_t> from(count, 0x00FFAAAA);
    std::vector<uint32_t> to(count);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), count * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels_per_s"] =
        Counter(static_cast<double>(count), Counter::kIsIterationInvariantRate);
}

// Names are paint/window/load(/match)(/anycase)(/regex)(/utf8), keys/window, columns/window/keys
// and copy/window.
const bool registered = [] {
    struct Case {
        const char* name;
        WindowSize size;
        Load load;
        const char* searchText;
        bool anyCase;
        bool regex;
        const bench_logs::Log& (*log)();
    };
    static const Case cases[] = {
        {"paint/normal/current", WindowSize::Normal, Load::Current, "", false, false, paintLog},
        {"paint/normal/reload", WindowSize::Normal, Load::Reload, "", false, false, paintLog},
        {"paint/normal/current/match", WindowSize::Normal, Load::Current, "worker-", false, false,
         paintLog},
        {"paint/maximised/current", WindowSize::Maximised, Load::Current, "", false, false,
         paintLog},
        {"paint/maximised/reload", WindowSize::Maximised, Load::Reload, "", false, false, paintLog},
        {"paint/maximised/current/match", WindowSize::Maximised, Load::Current, "worker-", false,
         false, paintLog},
        {"paint/normal/current/utf8", WindowSize::Normal, Load::Current, "", false, false,
         utf8PaintLog},
        {"paint/normal/reload/utf8", WindowSize::Normal, Load::Reload, "", false, false,
         utf8PaintLog},
        {"paint/normal/current/match/utf8", WindowSize::Normal, Load::Current, "worker-", false,
         false, utf8PaintLog},
        {"paint/normal/current/match/anycase", WindowSize::Normal, Load::Current, "WORKER-", true,
         false, paintLog},
        {"paint/normal/current/match/anycase/utf8", WindowSize::Normal, Load::Current, "WORKER-",
         true, false, utf8PaintLog},
        {"paint/maximised/current/utf8", WindowSize::Maximised, Load::Current, "", false, false,
         utf8PaintLog},
        {"paint/normal/current/utf16", WindowSize::Normal, Load::Current, "", false, false,
         utf16PaintLog},
        {"paint/normal/reload/utf16", WindowSize::Normal, Load::Reload, "", false, false,
         utf16PaintLog},
        // A regular expression every row matches, against the literal paint above.
        {"paint/normal/current/match/regex", WindowSize::Normal, Load::Current,
         "worker-\\d+|\\bfail[a-z]+", false, true, paintLog},
        {"paint/maximised/current/match/regex", WindowSize::Maximised, Load::Current,
         "worker-\\d+|\\bfail[a-z]+", false, true, paintLog},
        {"paint/normal/current/match/regex/utf8", WindowSize::Normal, Load::Current,
         "worker-\\d+|\\bfail[a-z]+", false, true, utf8PaintLog},
    };
    for (const Case& c : cases)
        benchmark::RegisterBenchmark(c.name, BM_Paint, c.size, c.load, c.searchText, c.anyCase,
                                     c.regex, c.log)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("keys/normal", BM_KeyWalk)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("columns/normal/right-left", BM_ColumnMoves, VK_RIGHT, VK_LEFT)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("columns/normal/end-home", BM_ColumnMoves, VK_END, VK_HOME)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("copy/normal", BM_CopyPixels, 900, 619)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("copy/maximised", BM_CopyPixels, 1920, 1080)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
