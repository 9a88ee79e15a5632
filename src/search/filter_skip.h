// The filter's skip on the scan pool: the matching view's forward gathering moves its scan
// over chunks of the file in which no match starts, as the workers find them, and scans
// itself only where one does. Exact: a row holds a match only where one starts, and the scan
// moves only to a line's start, where rows begin whatever came before.
#pragma once

#include "state/viewer_state.h"

// What the gathering does next: wait for the workers (no answer yet), or scan from scanAt
// itself, which may have moved forward.
enum class FilterSkipStep { Waiting, Scan };

// Whether the skip can serve the running forward goal: the pool runs, the matching view with
// a search text whose literal bytes are chosen, and scanAt a row start.
bool filterSkipUsable();

// Takes the workers' answers in file order, moving scanAt and afterLast to the last line
// start before the first chunk where a match starts (or on to the end); begins the skip's scan
// at scanAt when none runs. Waits at most about a millisecond for an answer, and says Waiting
// once the slice's end (ticks) has come.
FilterSkipStep skipFilterScan(int64_t sliceEnd);

// Cancels the skip's chunks in flight (a goal ends or starts, the text or the file changes).
void endFilterSkip();

// The scan pool's work for a chunk of the skip: context is the FilterSkip, the job a
// FilterSkipJob, the reply a FilterSkipReply; the worker's own scratch.
void runFilterSkipChunk(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                        ScanReply& reply);
