// The program icon's pixels, drawn from a few rules: a dark page, lines of text in orange and
// one span of the third line marked like a search match.
#include "platform/posix/program_icon.h"

uint32_t programIconPixel(int x, int y)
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
