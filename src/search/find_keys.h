// The keys of a find: F3 (forward) and Shift+F3 (backward), and the keys that end a
// running find, or a jump waiting for the line count, because what it would show no longer
// follows what the user did.
#pragma once

#include "platform/win32.h"

// Whether a key-down ends a running find: a key that moves the page or its columns, changes
// the search text, switches to the help text or following, or quits. Pure over the key map.
bool keyEndsFind(WPARAM virtualKey);

// Whether a key-down ends a jump waiting for the line count: a key that ends a find, apart
// from those that only change the search text. Pure over the key map.
bool keyEndsLineJump(WPARAM virtualKey);

// F3 key-down: starts a find (backward with Shift held), or ends the running one; a repeat
// of a held F3 lets a running find go on and starts the next one once it has landed.
void onFindKeyDown();
void onFindKeyUp();
