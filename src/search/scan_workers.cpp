// Each worker of the scan pool owns one MatchScratch of the state. A worker writes it zero once
// as it starts, which changes nothing a scan reads (a zeroed scratch is ready for any program)
// but makes its pages resident, so the memory of a scan through 8 GiB is that of one through
// 1 MB.
#include "search/scan_workers.h"

#include <cstring>

namespace
{

void faultInScratch(int32_t worker)
{
    std::memset(static_cast<void*>(&workerScratch(worker)), 0, sizeof(MatchScratch));
}

} // namespace

MatchScratch& workerScratch(int32_t worker)
{
    return viewer().workerScratch[worker];
}

bool startScanWorkers(int32_t workers)
{
    return startScanPool(workers, faultInScratch);
}
