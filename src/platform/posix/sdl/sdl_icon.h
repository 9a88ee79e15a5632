// The program icon of the SDL windows.
#pragma once

#include <SDL.h>

void setProgramIcon(SDL_Window* window);
