// The performance counter through the platform's query.
#include "state/ticks.h"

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

int64_t ticksAfter(int64_t microseconds)
{
    // Multiplies before dividing, or any wait under a second would become 0: 50 microseconds at
    // 10000000 ticks a second give 500 ticks.
    return ticksNow() + microseconds * ticksPerSecond() / 1000000;
}
