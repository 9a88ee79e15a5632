// The scan pool's threads, the one place threads live. Standard C++ threads on both platforms
// (the mingw-w64 posix toolchain's on Windows); the only difference is the positional read of
// the pool's own handles, one a worker: pread of a duplicated descriptor, or ReadFile at an
// offset of a handle opened again (never the document's own, whose position the page loader
// moves; Windows runs the reads of one synchronous handle one at a time).
#include "platform/shared/scan_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#else
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace
{

#ifndef _WIN32
constexpr int WorkerNiceness = 10;
#endif

enum class SlotState { Free, Queued, Running, Done };

struct Slot {
    SlotState state;
    bool urgent;
    uint64_t order; // posting order: the oldest queued job runs first
    ScanJob job;
    ScanReply reply;
};

#ifdef _WIN32
using ReadHandle = HANDLE;
const ReadHandle NoHandle = INVALID_HANDLE_VALUE;
#else
using ReadHandle = int;
constexpr ReadHandle NoHandle = -1;
#endif

// Everything below the mutex is read and written under it; the buffers belong to one worker
// each, the handles and context stay unchanged while a worker runs a job of the scan.
struct Pool {
    std::mutex mutex;
    std::condition_variable queued;  // a job was posted, or the pool stops
    std::condition_variable replied; // a reply is done, or the last busy worker left
    std::thread threads[ScanWorkersMost];
    int32_t workers = 0;
    bool stopping = false;
    bool stopRegistered = false;
    int32_t busy = 0;              // workers running a job or preparing their memory
    std::atomic<uint64_t> scan{0}; // the running scan's number; a cancel moves it on
    bool scanOpen = false;         // the handles belong to a scan not yet closed
    // One a worker, as Windows runs the reads of one handle one at a time.
    ReadHandle handles[ScanWorkersMost] = {};
    int32_t handleCount = 0;
    ScanWork work = nullptr;
    const void* context = nullptr;
    uint64_t posted = 0;
    Slot slots[ScanSlots];
};

Pool pool;
char buffers[ScanWorkersMost][ScanBufferBytes];
thread_local uint64_t jobScan = 0;    // the scan of the job this worker runs
thread_local int32_t workerIndex = 0; // this worker's buffer and handle

void closeHandles()
{
    for (int32_t k = 0; k < pool.handleCount; ++k) {
#ifdef _WIN32
        CloseHandle(pool.handles[k]);
#else
        close(pool.handles[k]);
#endif
    }
    pool.handleCount = 0;
}

ReadHandle openAgain(FILE* file)
{
#ifdef _WIN32
    const auto original = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (original == INVALID_HANDLE_VALUE)
        return NoHandle;
    return ReOpenFile(original, GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
#else
    return dup(fileno(file));
#endif
}

// One read at offset into buffer; the bytes read, 0 at the end or on failure.
size_t readAt(ReadHandle handle, uint64_t offset, char* buffer, size_t count)
{
#ifdef _WIN32
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(count < (size_t{1} << 30) ? count : size_t{1} << 30);
    if (ReadFile(handle, buffer, wanted, &got, &at) == FALSE)
        return 0;
    return got;
#else
    const ssize_t got = pread(handle, buffer, count, static_cast<off_t>(offset));
    return got > 0 ? static_cast<size_t>(got) : 0;
#endif
}

// The queued job to run next: urgent first, then the oldest; -1 when none waits.
int32_t nextQueued()
{
    int32_t best = -1;
    for (int32_t k = 0; k < ScanSlots; ++k) {
        const Slot& slot = pool.slots[k];
        if (slot.state != SlotState::Queued)
            continue;
        if (best < 0 || (slot.urgent && !pool.slots[best].urgent) ||
            (slot.urgent == pool.slots[best].urgent && slot.order < pool.slots[best].order))
            best = k;
    }
    return best;
}

// Workers yield to the window's thread: below its priority, a key that wakes it is answered
// at once on a machine whose every core scans.
void lowerPriority()
{
#ifdef _WIN32
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#else
    // On Linux a thread's nice value is its own, set through its thread id.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), WorkerNiceness);
#endif
}

// A worker's start: its buffer's pages and the core's memory for it made resident, while the
// pool counts it busy so settleScan waits for it.
void prepareWorker(int32_t index, ScanWorkerStart prepare)
{
    std::memset(buffers[index], 0, ScanBufferBytes);
    if (prepare != nullptr)
        prepare(index);
    const std::lock_guard<std::mutex> lock(pool.mutex);
    --pool.busy;
    if (pool.busy == 0 && !pool.scanOpen)
        closeHandles();
    pool.replied.notify_all();
}

void runWorker(int32_t index, ScanWorkerStart prepare)
{
    workerIndex = index;
    lowerPriority();
    prepareWorker(index, prepare);
    std::unique_lock<std::mutex> lock(pool.mutex);
    for (;;) {
        pool.queued.wait(lock, [] { return pool.stopping || nextQueued() >= 0; });
        if (pool.stopping)
            return;
        const int32_t taken = nextQueued();
        Slot& slot = pool.slots[taken];
        slot.state = SlotState::Running;
        const ScanJob job = slot.job;
        const ScanWork work = pool.work;
        const void* context = pool.context;
        jobScan = pool.scan.load();
        ++pool.busy;
        lock.unlock();
        ScanReply reply{};
        work(context, job, index, buffers[index], reply);
        lock.lock();
        --pool.busy;
        if (jobScan == pool.scan.load() && slot.state == SlotState::Running) {
            slot.reply = reply;
            slot.state = SlotState::Done;
        } else if (pool.busy == 0 && !pool.scanOpen) {
            closeHandles();
        }
        pool.replied.notify_all();
    }
}

void stopWorkers()
{
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        pool.stopping = true;
    }
    pool.queued.notify_all();
    for (int32_t k = 0; k < pool.workers; ++k)
        pool.threads[k].join();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    pool.workers = 0;
    pool.stopping = false;
    pool.scanOpen = false;
    closeHandles();
}

// At exit: the threads end before the pool's records are destroyed.
void stopAtExit()
{
    stopWorkers();
}

// The cores this process may run on: its affinity mask on Linux (taskset), the machine's
// elsewhere.
uint32_t usableCores()
{
#if defined(__linux__)
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return static_cast<uint32_t>(CPU_COUNT(&cores));
#elif defined(_WIN32)
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != FALSE)
        return static_cast<uint32_t>(__builtin_popcountll(process));
#endif
    return std::thread::hardware_concurrency();
}

} // namespace

int32_t scanWorkersFor(uint32_t cores)
{
    if (cores <= 2)
        return 1;
    return cores - 1 < static_cast<uint32_t>(ScanWorkersMost) ? static_cast<int32_t>(cores - 1)
                                                              : ScanWorkersMost;
}

bool startScanPool(int32_t workers, ScanWorkerStart prepare)
{
    if (pool.workers > 0 && (workers == 0 || workers == pool.workers))
        return true;
    const int32_t wanted =
        workers > 0 ? std::min(workers, ScanWorkersMost) : scanWorkersFor(usableCores());
    if (pool.workers > 0)
        stopWorkers();
    if (!pool.stopRegistered) {
        pool.stopRegistered = true;
        std::atexit(stopAtExit);
    }
    for (int32_t k = 0; k < wanted; ++k) {
        {
            const std::lock_guard<std::mutex> lock(pool.mutex);
            ++pool.busy; // until the worker has prepared its memory
        }
        try {
            pool.threads[k] = std::thread(runWorker, k, prepare);
        } catch (const std::system_error&) {
            const std::lock_guard<std::mutex> lock(pool.mutex);
            --pool.busy;
            break;
        }
        pool.workers = k + 1;
    }
    return pool.workers > 0;
}

int32_t scanWorkerCount()
{
    return pool.workers;
}

uint64_t beginScan(FILE* file, ScanWork work, const void* context)
{
    cancelScan();
    settleScan();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.workers == 0 || file == nullptr)
        return 0;
    closeHandles();
    for (; pool.handleCount < pool.workers; ++pool.handleCount) {
        pool.handles[pool.handleCount] = openAgain(file);
        if (pool.handles[pool.handleCount] == NoHandle) {
            closeHandles();
            return 0;
        }
    }
    pool.scanOpen = true;
    pool.work = work;
    pool.context = context;
    return pool.scan.load();
}

bool scanRunning(uint64_t scan)
{
    const std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.scanOpen && scan == pool.scan.load();
}

int32_t postScanJob(const ScanJob& job, bool urgent)
{
    int32_t free = -1;
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.scanOpen)
            return -1;
        for (int32_t k = 0; k < ScanSlots && free < 0; ++k)
            if (pool.slots[k].state == SlotState::Free)
                free = k;
        if (free < 0)
            return -1;
        Slot& slot = pool.slots[free];
        slot.state = SlotState::Queued;
        slot.urgent = urgent;
        slot.order = pool.posted++;
        slot.job = job;
    }
    pool.queued.notify_one();
    return free;
}

bool takeScanReply(int32_t slot, ScanReply& reply, int64_t waitMicroseconds)
{
    if (slot < 0 || slot >= ScanSlots)
        return false;
    std::unique_lock<std::mutex> lock(pool.mutex);
    Slot& taken = pool.slots[slot];
    const bool done = pool.replied.wait_for(lock, std::chrono::microseconds(waitMicroseconds),
                                            [&] { return taken.state == SlotState::Done; });
    if (!done)
        return false;
    reply = taken.reply;
    taken.state = SlotState::Free;
    return true;
}

void cancelScan()
{
    const std::lock_guard<std::mutex> lock(pool.mutex);
    pool.scan.fetch_add(1);
    for (Slot& slot : pool.slots)
        slot.state = SlotState::Free;
    pool.scanOpen = false;
    if (pool.busy == 0)
        closeHandles();
}

void settleScan()
{
    std::unique_lock<std::mutex> lock(pool.mutex);
    pool.replied.wait(lock, [] { return pool.busy == 0; });
}

size_t readScanFile(uint64_t offset, char* buffer, size_t count)
{
    size_t got = 0;
    while (got < count && !scanCancelled()) {
        const size_t read =
            readAt(pool.handles[workerIndex], offset + got, buffer + got, count - got);
        if (read == 0)
            break;
        got += read;
    }
    return scanCancelled() ? 0 : got;
}

bool scanCancelled()
{
    return jobScan != pool.scan.load(std::memory_order_relaxed);
}
