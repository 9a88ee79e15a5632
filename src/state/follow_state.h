// The follow mode's part of the state record: whether the viewer keeps to the end of a
// growing, truncated or rotated file, and how it learns of a change: the folder's change
// notices (a fixed buffer the system fills) and the poll that stays as the safety net.
// Never stored in the configuration file.
#pragma once

#include <cstdint>

#include "platform/win32.h"

constexpr int FollowNoticeBytes = 4096; // room for the notices of one completion

struct FollowState {
    bool on;       // F5 switched following on; the follow timer runs exactly while it is set
    bool keyDown;  // F5 is held, so key repeat does not switch back and forth
    bool vanished; // the shown file's name named nothing at the last look; its note was shown
    // The watch of the shown file's folder: its handle, the
    // read the system completes, and whether notices still come (else the poll alone serves);
    // the handle is null when no folder is watched.
    HANDLE watchedFolder;
    OVERLAPPED noticeRead;
    bool noticesWork;
    bool pollOff;              // the test switch leaves the notices alone to wake a look
    bool noticesKeepUp;        // no change was found by the poll alone since notices last told one
    bool lookWaiting;          // a notice came too soon after a look; the frame timer runs
    bool noticeNoteShown;      // the reason notices are missing was shown once this run
    uint64_t lastLook;         // when the last look ran (GetTickCount64, milliseconds)
    uint64_t lastChange;       // when a look last found a change, or following began
    uint32_t pollMilliseconds; // the follow timer's period now
    alignas(DWORD) BYTE notices[FollowNoticeBytes];
};
