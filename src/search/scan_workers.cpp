// Each worker of the scan pool owns one MatchScratch of the state. A worker writes it zero once
// as it starts (the first worker Ctrl+Enter's areas too), which changes nothing a scan reads (a
// zeroed scratch is ready for any program) but makes the pages resident, so the memory of a
// scan through 8 GiB is that of one through 1 MB.
#include "search/scan_workers.h"

#include <cstring>

namespace
{

void faultInScratch(int32_t worker)
{
    std::memset(static_cast<void*>(&workerScratch(worker)), 0, sizeof(MatchScratch));
    // The areas Ctrl+Enter's chunks are written into, which no scan reads while none runs.
    if (worker == 0)
        std::memset(viewer().filter.wholeExport.chunks.areas, 0,
                    sizeof viewer().filter.wholeExport.chunks.areas);
}

} // namespace

MatchScratch& workerScratch(int32_t worker)
{
    return viewer().workerScratch[worker];
}

FilterRule workerRowRule(const PooledRowRule& rule, int32_t worker)
{
    return FilterRule{.matcher = &rule.matcher,
                      .rowBytes = rule.rowBytes,
                      .fileEnd = rule.fileEnd,
                      .keepMatching = rule.keepMatching,
                      .keepAll = rule.keepAll,
                      .anchor = rule.anchor,
                      .partner = rule.partner,
                      .scratch = &workerScratch(worker),
                      .encoding = rule.encoding};
}

bool startScanWorkers(int32_t workers)
{
    return startScanPool(workers, faultInScratch);
}
