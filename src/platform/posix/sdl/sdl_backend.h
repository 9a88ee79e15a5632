// The SDL2 backend: a real desktop window per window of the layer, showing its backing store
// through a software window surface, and SDL events turned into the layer's input.
#pragma once

// Opens the display and registers the backend. False, with the reason in one line on
// stderr, when no display can be opened.
bool startSdlBackend();

void stopSdlBackend();

#include <cstdint>

#include "platform/posix/api.h"

// The layer window shown by the SDL window with this id (null when none).
HWND sdlWindowHandle(uint32_t windowId);
