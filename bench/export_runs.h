// What the Ctrl+Enter benchmarks share: the viewer started on a log with a search text and an
// export file of the run, and the export run to its end as the message loop runs its slices.
#pragma once

#include <unistd.h>

#include <cwchar>
#include <string>

#include "bench_logs.h"
#include "find_runs.h"
#include "search/whole_export.h"

namespace export_runs
{

// The viewer on `path` with `text` as the search text, exporting into `target`, which is
// removed first; false when the viewer did not start.
inline bool startOn(const std::string& path, const char* text, const std::string& target)
{
    unlink(target.c_str());
    if (!find_runs::startOn(path, text))
        return false;
    const std::wstring wide(target.begin(), target.end());
    std::swprintf(viewer().document.exportPath, PathCapacity, L"%ls", wide.c_str());
    return true;
}

// Ctrl+Enter from the key to its last row written; its seconds.
inline double exportSeconds()
{
    const bench_logs::Clock::time_point start = bench_logs::Clock::now();
    onWholeExportKey();
    while (wholeExportRunning())
        runWholeExportSlice();
    return bench_logs::secondsSince(start);
}

} // namespace export_runs
