// The program icon, drawn at start: a dark page with lines of text in the status bar's
// orange, one of them marked like a search match.
#include "platform/posix/sdl/sdl_icon.h"

#include <cstdint>

namespace
{

constexpr int IconSize = 32;
uint32_t iconPixels[IconSize * IconSize];

uint32_t pixelAt(int x, int y)
{
    constexpr uint32_t clear = 0x00000000;
    constexpr uint32_t page = 0xFF1E1E1E;
    constexpr uint32_t text = 0xFFF2AA19;
    constexpr uint32_t match = 0xFFFF0000;
    if (x < 3 || x > 28 || y < 2 || y > 29)
        return clear;
    int line = (y - 5) / 4;
    bool onLine = y >= 5 && y <= 26 && (y - 5) % 4 < 2;
    int lineEnd = 25 - (line * 7) % 11;
    if (!onLine || x < 6 || x > lineEnd)
        return page;
    return line == 2 && x >= 10 && x <= 15 ? match : text;
}

} // namespace

void setProgramIcon(SDL_Window* window)
{
    for (int y = 0; y < IconSize; ++y)
        for (int x = 0; x < IconSize; ++x)
            iconPixels[y * IconSize + x] = pixelAt(x, y);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(iconPixels, IconSize, IconSize, 32,
                                                           IconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
