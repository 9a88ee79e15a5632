// The entry logic, split so tests can drive it: start-up, then the message loop.
#pragma once

#include "platform/win32.h"

// Entry steps 1 to 7: class, document, window, font, key map. False when the class
// cannot be registered (the entry then returns 0).
bool startViewer(HINSTANCE instance, const wchar_t* commandLine, int showCommand);

// Entry step 8: runs until the quit message and returns its code.
int runMessageLoop();
