// The scan pool: worker threads, started once, that scan chunks of the shown file for the
// core, each into its own fixed buffer. The core stays single-threaded: it posts jobs, takes
// their replies back in the order it chooses, and cancels them; a worker touches only the
// pool's own read-only handles of the file, its buffer and the context the core keeps unchanged
// while a scan runs (the compiled matcher, the row rule).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr int32_t ScanWorkersMost = 8;
constexpr size_t ScanChunkBytesMost = size_t{1} << 20; // the file bytes one job scans
constexpr size_t ScanMarginBytes = size_t{16} << 10;   // look-back and match tail around them
constexpr size_t ScanBufferBytes = ScanChunkBytesMost + 2 * ScanMarginBytes; // one worker's
constexpr int32_t ScanSlots = 2 * ScanWorkersMost + 1; // jobs posted and not yet taken
constexpr size_t ScanRecordBytes = 64;                 // a job's or a reply's own bytes

// The workers for a machine with `cores` cores: one up to two cores, else one a core less
// the window's own, at most ScanWorkersMost.
int32_t scanWorkersFor(uint32_t cores);

// A job and its reply: bytes of the core's own records, copied in and out whole.
struct ScanJob {
    unsigned char bytes[ScanRecordBytes];
};
struct ScanReply {
    unsigned char bytes[ScanRecordBytes];
};

// What a worker runs for a job: it reads the file with readScanFile into buffer
// (ScanBufferBytes) and writes its reply. worker is its index (0 to the workers less one),
// which picks the working memory the core keeps for it; context is the one given to beginScan.
using ScanWork = void (*)(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                          ScanReply& reply);

// What a worker runs once as it starts, before any job: the core faults in the working memory
// it keeps for that worker.
using ScanWorkerStart = void (*)(int32_t worker);

// Starts `workers` worker threads (0: scanWorkersFor the cores the process may use) and their
// buffers; the program does so once at start. Each worker, on its own thread, first touches
// every page of its buffer and runs prepare (when not null), so the pool's memory is resident
// from the start whatever a scan later reaches, and the caller does not wait for it. With 0 a
// running pool stays as it is; with another count its threads are stopped first (the
// benchmarks compare counts). False when no thread could start: scans then run in the core.
bool startScanPool(int32_t workers, ScanWorkerStart prepare);

// The workers running, 0 before startScanPool.
int32_t scanWorkerCount();

// Begins a scan of `file` (open for reading), cancelling the running one: waits until no
// worker is left on a cancelled job, then opens the pool's own handles of the file, one a
// worker. The scan's number (never 0, never given again), or 0 without workers or when the
// file cannot be opened again; nothing is then posted.
uint64_t beginScan(FILE* file, ScanWork work, const void* context);

// Whether the scan numbered `scan` still takes jobs: begun and not cancelled since, by
// cancelScan or by the beginning of another scan (the scans of the core share the pool).
bool scanRunning(uint64_t scan);

// Posts a job of the running scan; urgent jobs are taken before every other. The slot its
// reply comes back in, or -1 when every slot is in use.
int32_t postScanJob(const ScanJob& job, bool urgent);

// Takes the reply of the job in slot, waiting for it at most waitMicroseconds; true with the
// reply (the slot is then free again), false when it is not done yet.
bool takeScanReply(int32_t slot, ScanReply& reply, int64_t waitMicroseconds);

// Cancels every job of the running scan, queued or in flight, without waiting: a worker
// leaves its job at its next read, and the pool's handles are closed once no worker reads them.
// Replies of cancelled jobs are never given.
void cancelScan();

// Waits until no worker is left on a job of a cancelled scan or on its start: after it, what
// that scan's workers read (its context) and the memory they prepare may change.
void settleScan();

// For a worker's job: reads count bytes from offset of the scanned file into buffer (fewer
// at its end); the bytes read, 0 once the job is cancelled.
size_t readScanFile(uint64_t offset, char* buffer, size_t count);

// For a worker's job: whether it has been cancelled, so it can stop early.
bool scanCancelled();
