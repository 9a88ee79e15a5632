// The watch of the followed file's folder: the system's change notices, read into the fixed
// buffer of FollowState and completed in the message loop's alertable wait, become one posted
// message for the follow mode. Only a notice's arrival is taken from them, never a decision.
#pragma once

#include "platform/win32.h"

constexpr UINT FollowNoticeMessage = WM_APP + 1; // wParam: the WakeCause the notices give

// Which wake-ups a run takes, from the test switch TAVRUNE_FOLLOW_WAKE: "poll" turns the
// notices off, "notices" keeps the poll's timer from ticking; anything else takes both.
enum class WakeSources { Both, PollOnly, NoticesOnly };
WakeSources wakeSources();

// Watches the folder of documentPath for the follow mode, replacing a watch held before; when
// no notices can come, noticesWork stays false and the reason shows once a run as a note.
void startWatching();
// Ends the watch (nothing when none); its last read is abandoned, never completed.
void stopWatching();
// Whether a folder is watched, so the loop must wait alertably for its notices.
bool watching();
