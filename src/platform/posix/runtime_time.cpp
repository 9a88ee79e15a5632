// The runtime's date and time texts in local time (MM/DD/YY and HH:MM:SS, always eight
// characters and a NUL), and the performance counter.
#include <cerrno>
#include <cstdint>
#include <ctime>

#include <time.h>

#include "platform/posix/api.h"

namespace
{
constexpr size_t StampCapacity = 9;
constexpr long long NanosecondsPerSecond = 1000000000;

// Writes the current local time in format; a buffer too small gets "" and ERANGE, a
// missing one or a capacity of 0 is left alone with EINVAL.
errno_t stampNow(char* buffer, size_t capacity, const char* format)
{
    if (buffer == nullptr || capacity == 0)
        return EINVAL;
    buffer[0] = 0;
    if (capacity < StampCapacity)
        return ERANGE;
    time_t now = std::time(nullptr);
    struct tm local {
    };
    if (localtime_r(&now, &local) == nullptr ||
        std::strftime(buffer, capacity, format, &local) != StampCapacity - 1) {
        buffer[0] = 0;
        return EINVAL;
    }
    return 0;
}
} // namespace

errno_t _strdate_s(char* buffer, size_t capacity)
{
    return stampNow(buffer, capacity, "%m/%d/%y");
}

errno_t _strtime_s(char* buffer, size_t capacity)
{
    return stampNow(buffer, capacity, "%H:%M:%S");
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    timespec now{};
    if (count == nullptr || clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return FALSE;
    count->QuadPart = static_cast<long long>(now.tv_sec) * NanosecondsPerSecond + now.tv_nsec;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (frequency == nullptr)
        return FALSE;
    frequency->QuadPart = NanosecondsPerSecond;
    return TRUE;
}
