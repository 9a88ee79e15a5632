// SDL events turned into the window layer's input feeds.
#pragma once

#include <SDL.h>

void translateSdlEvent(const SDL_Event& event);
