// The filter's skip on the scan pool: every gathering of the view (forward and upwards, both
// views, any search text) passes over chunks of the file in which no row is kept, as the
// workers find them, and scans itself only where one is. Exact: the workers walk the rows the
// loader stores from a line start, where rows begin whatever came before.
#pragma once

#include "state/viewer_state.h"

// What the gathering does next: wait for the workers (no answer yet); scan itself from scanAt,
// which may have moved (forward: down; upwards: up, the seek of its next region); or, upwards,
// scan the region from the line start the skip gives up to scanAt.
enum class FilterSkipStep { Waiting, Scan, Region };

// Whether the skip can serve the running goal: the pool runs, a view with a search text whose
// literal bytes are chosen, a file read by bytes, and scanAt a row start the goal scans from
// (forward) or a bound it seeks above (upwards, between regions).
bool filterSkipUsable();

// Forward: takes the workers' answers in file order and moves scanAt and afterLast past the
// rows no chunk keeps, up to the first kept row; begins the skip's scan at scanAt when none
// runs. Waits at most about a millisecond for an answer, and says Waiting once the slice's end
// (ticks) has come.
FilterSkipStep skipFilterScan(int64_t sliceEnd);

// Upwards: takes the answers going up from the goal's bound and moves scanAt up over the rows
// no chunk keeps; at a chunk that keeps one above scanAt (or whose long last line it could not
// walk) says Region with regionFrom its first line start, the region the gathering scans
// itself. Waits as skipFilterScan does.
FilterSkipStep skipFilterUp(int64_t sliceEnd, FileOffset& regionFrom);

// Cancels the skip's chunks in flight (a goal ends or starts, the text or the file changes).
void endFilterSkip();

// The scan pool's work for a chunk of the skip: context is the FilterSkip, the job a
// FilterSkipJob, the reply a FilterSkipReply; the worker's own scratch.
void runFilterSkipChunk(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                        ScanReply& reply);
