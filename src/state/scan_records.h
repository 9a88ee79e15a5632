// The core's side of a scan on the scan pool: its records copied into jobs and out of replies,
// and the chunks a scan keeps posted ahead of the one it takes next, taken back in file order.
// Every scan of the core (find, count, filter, export) posts its chunks through these.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/win32.h"

// A scan's chunks on the pool: chunk k (from the scan's first) is in slots[k % ScanSlots]
// once posted; `count` chunks in all.
struct PooledChunks {
    uint64_t scan; // the pool's scan the chunks belong to, 0 for none
    uint64_t from; // where chunk 0 starts
    int64_t count;
    int64_t posted;
    int64_t taken;
    int32_t slots[ScanSlots];
};

// The chunks a scan keeps posted ahead of the one it takes next: two a worker, so none idles
// while the message loop takes an answer.
inline int64_t chunksAhead()
{
    return 2 * static_cast<int64_t>(scanWorkerCount());
}

// Posts a record of the core as a job of the running scan; its slot, or -1 (postScanJob).
template <typename Record> int32_t postRecord(const Record& record, bool urgent)
{
    static_assert(sizeof(Record) <= ScanRecordBytes, "a record fits a job");
    ScanJob job{};
    std::memcpy(job.bytes, &record, sizeof record);
    return postScanJob(job, urgent);
}

// The record a job or a reply holds.
template <typename Record, typename Bytes> Record recordOf(const Bytes& from)
{
    static_assert(sizeof(Record) <= ScanRecordBytes, "a record fits a reply");
    Record record{};
    std::memcpy(&record, from.bytes, sizeof record);
    return record;
}

// Writes a record into a worker's reply.
template <typename Record> void replyWith(const Record& record, ScanReply& reply)
{
    static_assert(sizeof(Record) <= ScanRecordBytes, "a record fits a reply");
    std::memcpy(reply.bytes, &record, sizeof record);
}

// Posts chunks until chunksAhead are waiting or every chunk is posted; jobOf(k) is chunk k's
// record. Stops early when every slot of the pool is in use.
template <typename JobOf> void postChunksAhead(PooledChunks& c, JobOf jobOf)
{
    while (c.posted < c.count && c.posted - c.taken < chunksAhead()) {
        const int32_t slot = postRecord(jobOf(c.posted), false);
        if (slot < 0)
            return;
        c.slots[c.posted % ScanSlots] = slot;
        ++c.posted;
    }
}
