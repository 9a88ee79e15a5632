// The entry logic, split so tests can drive it: start-up, then the message loop.
#pragma once

#include "platform/win32.h"

// Start-up under busy: the window class, the document with its window and the font. False
// when the class cannot be registered (the entry then returns 0).
bool startViewer(HINSTANCE instance, const wchar_t* commandLine, int showCommand);

// The message loop: runs until the quit message and returns its code. Each message is
// translated first, so a key's character follows it as WM_CHAR.
int runMessageLoop();
