// The follow mode's part of the state record: whether the viewer keeps to the end of a
// growing, truncated or rotated file. Never stored in the configuration file.
#pragma once

struct FollowState {
    bool on;       // F5 switched following on; the follow timer runs exactly while it is set
    bool keyDown;  // F5 is held, so key repeat does not switch back and forth
    bool vanished; // the shown file's name named nothing at the last look; its note was shown
};
