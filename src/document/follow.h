// Following a live log: F5 keeps the page at the end of a file that another program writes.
// A "tick" is one look at the file: a status query of the open file and one of its path.
#pragma once

#include "platform/win32.h"

constexpr UINT_PTR FollowTimer = 12;
constexpr UINT FollowMilliseconds = 250;

// F5: switches following on (one look at the file, then the end, as Ctrl+Page Down) or off;
// the follow timer runs only while it is on. Nothing while the help text is shown or F5 is held.
void toggleFollow();
void releaseFollowKey();

// The follow timer: one look at the file and what follows from it. A grown file gets its new
// size, and the page moves to the new end when it showed the old one; a truncated file is read
// again from the start; a file replaced at the path is opened in place of the open one; both
// are shown at their end. While the path names nothing, the old content stays shown. Nothing
// is read or painted when nothing changed, and nothing happens while the help text, an export
// flash or an unknown size is shown.
void onFollowTimer();

// After the help text, the document's page goes on following when it showed the end before.
void resumeFollowing(bool pageWasAtEnd);
