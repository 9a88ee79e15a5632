// Timestamps of log lines and of the Ctrl+G prompt, pure. The forms: ISO 8601 (a date, T or
// a blank, a time, a fraction and a zone suffix, "2026-12-24T14:05:30.250+01:00"), syslog's
// "Dec 24 14:05:30", the web server log's "24/Dec/2026:14:05:30 +0000" and a time alone,
// "14:05:30.250". A zone suffix is read past, not applied: times compare as the file writes
// them. A "key" is milliseconds from a fixed origin, so two keys compare as their times do.
#pragma once

#include <cstdint>

enum class TimeForm : int32_t { None, Iso, Syslog, WebLog, TimeOfDay };

struct Timestamp {
    bool hasDate; // month and day are given
    bool hasYear; // the year is given
    int32_t year;
    int32_t month;       // 1..12
    int32_t day;         // 1..31
    int64_t millisecond; // of the day, 0..86,400,999
};

// The timestamp of form at the start of text (length bytes): its length, 0 when there is
// none there. Lines need seconds in the syslog, web log and time-alone forms.
int32_t timestampAt(const char* text, int32_t length, TimeForm form, Timestamp& stamp);

// The first timestamp of form in a line's first LineScanBytes bytes that starts where no
// digit stands before it; false when there is none.
constexpr int32_t LineScanBytes = 256;
bool lineTimestamp(const char* line, int32_t length, TimeForm form, Timestamp& stamp);

// The form of the first timestamp of any form in a line (tried in the order ISO, web log,
// syslog, time alone at each place), TimeForm::None when there is none; stamp gets it.
TimeForm lineTimeForm(const char* line, int32_t length, Timestamp& stamp);

// The time a user typed: "14:05", "14:05:30", "2026-12-24 14:05", "2026-12-24T14:05:30",
// "Dec 24 14:05", each with or without seconds and a fraction; false for anything else.
bool typedTime(const char* text, int32_t length, Timestamp& stamp);

// The key of stamp, with what it lacks taken from reference (the file's first timestamp): a
// time alone is on the reference's date, or the next day when it is earlier in the day than
// the reference; a date without a year is in the reference's year, or the next when it is
// earlier in the year. A reference without a year stands in a year that has a 29 February.
int64_t timeKey(const Timestamp& stamp, const Timestamp& reference);
