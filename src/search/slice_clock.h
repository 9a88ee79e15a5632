// The bounds of background work in slices (the find, the filter's gathering, the whole-file
// export), read from the performance counter (state/ticks.h), so that a waiting message is
// served soon, and the progress they show.
#pragma once

#include <cstdint>

#include "state/ticks.h"

constexpr int64_t SliceMicroseconds = 8000;    // a slice ends after this much time
constexpr int32_t SliceReads = 128;            // or after this many reads
constexpr int64_t ProgressShownPerSecond = 10; // a repaint for the progress at most this often

// The counter's value at which a slice that starts now ends.
int64_t sliceEndTicks();

// What a scan in slices shows in the status bar: its text, when it was last written and when
// the scan started.
struct ScanProgress {
    char* text;          // StatusNoteCapacity bytes, empty before the first
    int64_t* shownTicks; // when text was last written
    int64_t startTicks;
};

// Writes "ACTIVITY N%" (with the speed over a large range) into the progress when none shows
// yet or a tenth of a second has passed, and asks for a redraw when the text changed.
void refreshProgress(const ScanProgress& progress, const char* activity, uint64_t covered,
                     uint64_t total);
