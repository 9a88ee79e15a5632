// What the find benchmarks share: a clock, `cat` timed, and the viewer started on a log with a
// search text and F3 served by the message loop until it lands.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "headless_viewer.h"
#include "search/find_running.h"

namespace find_runs
{

using Clock = std::chrono::steady_clock;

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

// The viewer as the program starts it on the headless backend, with a search text and the
// match mode.
inline bool startOn(const std::string& path, const char* text, bool anyCase = false)
{
    if (!bench_viewer::start(path))
        return false;
    std::snprintf(viewer().search.searchText, SearchCapacity, "%s", text);
    viewer().search.anyCase = anyCase;
    return true;
}

// F3 from the top, served by the message loop with its slices and progress paints until it
// has landed and painted; true on a hit.
inline bool findFromTop()
{
    headlessKeyPress(VK_F3);
    runMessageLoop();
    return viewer().page.pageStart != 0 && !findRunning();
}

} // namespace find_runs
