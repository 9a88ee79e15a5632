// Going to a time: the file's timestamp form and first time from its first block, its last
// time from its last block, then a bisection over byte offsets, each probe one read of at
// most ProbeBytes giving the first timestamped line after it, and a scan forward from a
// probe's length before the last probe that was before the time, since lines may stand
// slightly out of order. At most ProbeReads reads, whatever the file's size. A UTF-16 probe
// starts at a code unit and is read by the same rules, narrowed to a byte a unit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "paging/timestamps.h"
#include "state/viewer_state.h"

constexpr size_t ProbeBytes = size_t{64} << 10;
constexpr int32_t ProbeReads = 64;

// A timestamped line of a block: where it starts in the file and its key.
struct TimedLine {
    FileOffset start;
    int64_t key;
};

// What the lines of a block are read with: the file's form and first timestamp.
struct TimeRule {
    TimeForm form;
    Timestamp reference;
};

// A probe's text as the line and timestamp rules read it: the block's bytes, or in a UTF-16
// file its code units narrowed to a byte each (narrowUtf16), so that byte i stands for the
// file offset start + unitBytes i.
struct ProbeText {
    const char* text;
    size_t length;     // bytes of text
    FileOffset start;  // the file offset of text[0]
    FileOffset end;    // the file offset after the bytes read
    int32_t unitBytes; // 1, or 2 in a UTF-16 file
};

// The first line of a probe whose timestamp's key is at least least (INT64_MIN for any),
// among the lines that start in it and end in it or at the file's end (atEnd); the probe's
// first line counts only when atLineStart. Pure.
bool firstTimedLine(const ProbeText& probe, bool atLineStart, bool atEnd, const TimeRule& rule,
                    int64_t least, TimedLine& line);

// The last timestamped line that starts in a probe after its first line end, or at its start
// when atLineStart. Pure.
bool lastTimedLine(const ProbeText& probe, bool atLineStart, const TimeRule& rule, TimedLine& line);

// The form and first timestamp of a probe text's first timestamped line; false when it has
// none. Pure.
bool fileTimeRule(const char* text, size_t length, TimeRule& rule);

// The page starts at the first line whose timestamp is at or after time; a file without
// timestamps, a time before the first or after the last leaves the page with a note.
// Counts its reads in timeReads.
void goToTime(const Timestamp& time);

// The reads of the last goToTime.
int32_t lastTimeReads();
