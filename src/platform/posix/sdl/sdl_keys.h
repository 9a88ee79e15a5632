// Key codes of the SDL backend: SDL scancodes to Windows virtual-key codes, by the US layout,
// whatever layout the desktop uses (the viewer's key map expects the US assignments).
#pragma once

#include <SDL.h>

// The virtual-key code of a scancode, 0 for a key the viewer has no use for.
int virtualKeyOf(SDL_Scancode scancode);
