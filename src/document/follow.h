// Following a live log: F5 keeps the page at the end of a file that another program writes.
// A "look" is a status query of the open file and one of its path; a change notice of the
// file's folder wakes one at once, and the poll's timer is the safety net that always runs.
#pragma once

#include "platform/win32.h"

constexpr UINT_PTR FollowTimer = 12;      // the poll: 250 ms, 1 s for a quiet file with notices
constexpr UINT_PTR FollowFrameTimer = 13; // the look that merges a frame's notices

// F5: switches following on (the folder's watch, one look at the file, then the end, as
// Ctrl+Page Down) or off; the watch and the timers exist only while it is on. Nothing while
// the help text is shown or F5 is held.
void toggleFollow();
void releaseFollowKey();

// The poll's tick: one look at the file and what follows from it. A grown file gets its new
// size, and the page moves to the new end when it showed the old one; a truncated file is read
// again from the start; a file replaced at the path is opened in place of the open one; both
// are shown at their end. While the path names nothing, the old content stays shown. Nothing
// is read or painted when nothing changed, and nothing happens while the help text, an export
// flash or an unknown size is shown.
// Each look sets the poll's period again (follow_wake.h).
void onFollowTimer();
// The frame timer: the one look for the notices that came since the last look.
void onFollowFrameTimer();
// FollowNoticeMessage: a look now, or at the frame's end when one ran less than a frame ago;
// nothing for notices about other files. cause is the message's wParam (a WakeCause).
void onFollowNotice(WPARAM cause);
// A look held off by the export flash runs once it has ended: a notice that came meanwhile
// would otherwise wait for the poll. Nothing while the flash lasts or follow is off.
void lookAfterFlash();
// A dropped document is shown: the watch moves to its folder while following.
void followNewDocument();

// After the help text, the document's page goes on following when it showed the end before.
void resumeFollowing(bool pageWasAtEnd);
