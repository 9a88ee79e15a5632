// When the follow mode looks at the file: the rule that turns a change notice, a lost or
// failed watch and the poll's tick into a look now, a look at the next frame or nothing, and
// that sets the poll's period. A look still decides what changed; a notice only wakes it.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// At most one look per frame: 60 frames a second are 16.7 ms, and 17 ticks of the millisecond
// clock are at least 16 ms whatever the ticks cut off.
constexpr uint32_t FollowFrameMilliseconds = 17;
constexpr uint32_t FollowPollMilliseconds = 250;   // the poll while the file changes
constexpr uint32_t FollowQuietMilliseconds = 1000; // the poll of a quiet file, with notices
constexpr uint64_t FollowQuietAfterMilliseconds = 10000;

enum class WakeCause {
    FileNotice,  // a notice names the shown file
    OtherNotice, // notices about other entries of the folder only
    LostNotices, // the notices overflowed: any change may have been missed
    WatchFailed, // the watch ended or could not be renewed: no more notices
    Tick,        // the poll's timer
    Asked,       // F5, or the end of the export flash that held a look off
};

struct WakeClock {
    uint64_t now;
    uint64_t lastLook;
};

struct Wake {
    bool lookNow;
    uint32_t lookInMs; // when not now: the rest of the frame, after which a look is due (0: none)
};

// What a wake-up asks for at a time (pure): a look at once when asked for, or when the last
// was a frame or more ago. Within the frame, notices and a failed watch merge into one look at the
// frame's end, and a tick asks for nothing, since a look has just been taken; other files' notices
// never ask for a look.
Wake wakeFor(WakeCause cause, const WakeClock& clock);

// The poll's period (pure): 250 ms while the file changed in the last 10 s or notices do not
// keep up; 1 s for a quiet file whose notices keep up.
uint32_t pollPeriod(bool noticesKeepUp, uint64_t now, uint64_t lastChange);

// Whether notices keep up with the file after a look (pure): a change that the poll's tick
// found came late or without a notice (a network share, a mount that sends none, sizes that
// Windows writes late), so they do not; a change a notice woke the look for shows they do
// again; a look that found nothing, or was asked for, leaves the verdict as it was.
bool noticesKeepUp(bool keptUp, WakeCause woke, bool changed);

// What a completed read of the folder's notices tells about the file of this name (pure):
// error and bytes as the completion gives them, records FILE_NOTIFY_INFORMATION from records.
// No bytes or ERROR_NOTIFY_ENUM_DIR is an overflow; another error ends the watch; else whether
// a record names the file, letter case aside (a notice for another file at most costs a look).
WakeCause causeOfNotices(DWORD error, const BYTE* records, DWORD bytes, const wchar_t* name);
