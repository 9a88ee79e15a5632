// What the benchmarks against `cat` share: a file's size, seconds on the steady clock, and
// `cat FILE > /dev/null` timed in the same run, so a figure is a ratio taken on one machine
// state.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace bench_cat
{

using Clock = std::chrono::steady_clock;

// The file's size in bytes, 0 when it cannot be measured.
inline uint64_t sizeOf(const std::string& path)
{
    struct stat info {
    };
    return stat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// cat FILE > /dev/null, timed; 0 when it failed.
inline double catSeconds(const std::string& path)
{
    const std::string command = "cat '" + path + "' > /dev/null";
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0)
        return 0;
    return secondsSince(start);
}

} // namespace bench_cat
