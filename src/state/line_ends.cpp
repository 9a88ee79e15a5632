// The line-end rule: LF, CR LF and a lone CR each end a line, with CR LF counted once.
#include "state/line_ends.h"

namespace
{

constexpr int LineFeed = 0x0A;
constexpr int CarriageReturn = 0x0D;

} // namespace

bool endsLineText(int byte)
{
    return byte == LineFeed || byte == CarriageReturn;
}

int32_t lineEndLength(int end, int next)
{
    if (end == LineFeed)
        return 1;
    if (end == CarriageReturn)
        return next == LineFeed ? 2 : 1;
    return 0;
}

bool startsLine(int before, int at)
{
    return before == LineFeed || (before == CarriageReturn && at != LineFeed);
}
