// What the find benchmarks share beside bench_logs.h's clock and `cat`: the viewer started on
// a log with a search text, and F3 served by the message loop until it lands.
#pragma once

#include <cstdio>
#include <string>

#include "headless_viewer.h"
#include "search/find_running.h"

namespace find_runs
{

// The viewer as the program starts it on the headless backend, with a search text, the
// match mode and the syntax (F7).
inline bool startOn(const std::string& path, const char* text, bool anyCase = false,
                    bool regex = false)
{
    if (!bench_viewer::start(path))
        return false;
    std::snprintf(viewer().search.searchText, SearchCapacity, "%s", text);
    viewer().search.anyCase = anyCase;
    viewer().search.regex = regex;
    return true;
}

// Serves messages and runs slices of the find, as the message loop does, until the find has
// ended and its paints are done; the line count, which the loop would run next, is left out.
// The first pump takes the key that starts the find (the backend queues keys).
inline void runFindToItsEnd()
{
    headlessPump();
    while (findRunning()) {
        headlessPump();
        runFindSlice();
    }
    headlessPump();
}

// F3 from the top, served with its slices and progress paints until it has landed and
// painted; true on a hit.
inline bool findFromTop()
{
    headlessKeyPress(VK_F3);
    runFindToItsEnd();
    return viewer().page.pageStart != 0 && !findRunning();
}

} // namespace find_runs
