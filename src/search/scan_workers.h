// The core's side of the scan pool's workers: the working memory it keeps for each (the
// matcher's scratch of a regular expression), which only that worker writes, and the start of
// the pool with that memory faulted in by the workers themselves.
#pragma once

#include <cstdint>

#include "search/filter_scan.h"
#include "state/viewer_state.h"

// The matcher's scratch of worker (0 to ScanWorkersMost - 1), for that worker's thread alone.
MatchScratch& workerScratch(int32_t worker);

// The row rule of worker's chunks: the core's copy it reads, with that worker's own scratch.
FilterRule workerRowRule(const PooledRowRule& rule, int32_t worker);

// Starts the scan pool with `workers` workers (0: by the cores, as startScanPool) whose start
// faults in their scratch and Ctrl+Enter's areas, off the caller's thread; false when none
// could start.
bool startScanWorkers(int32_t workers);
