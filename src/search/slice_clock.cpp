// The performance counter read for slices of background work.
#include "search/slice_clock.h"

#include "platform/win32.h"

int64_t ticksNow()
{
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

int64_t ticksPerSecond()
{
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart > 0 ? frequency.QuadPart : 1;
}

int64_t sliceEndTicks()
{
    return ticksNow() + SliceMicroseconds * ticksPerSecond() / 1000000;
}
