// The keys of a find: F3 (forward) and Shift+F3 (backward). Which other keys end a running
// find, because what it would show no longer follows what the user did, the key table says.
#pragma once

#include "platform/win32.h"

// F3 key-down: starts a find (backward with Shift held), or ends the running one; a repeat
// of a held F3 lets a running find go on and starts the next one once it has landed.
void onFindKeyDown();
void onFindKeyUp();
