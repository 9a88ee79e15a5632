// The viewer on the headless backend as the program starts it (the quoted path as its
// command line, then a pump), and its stop, for the benchmarks that drive the whole loop.
#pragma once

#include <string>

#include "app/entry.h"
#include "document/document_opening.h"
#include "platform/posix/headless/headless.h"
#include "state/viewer_state.h"

namespace bench_viewer
{

// Starts the viewer on path in a 1920 x 1080 screen; false when it does not start.
inline bool start(const std::string& path)
{
    headlessStart(1920, 1080);
    resetViewerState();
    initProcessStartValues();
    const std::wstring commandLine = L"\"" + std::wstring(path.begin(), path.end()) + L"\"";
    if (!startViewer(nullptr, commandLine.c_str(), SW_SHOWNORMAL))
        return false;
    headlessPump();
    return true;
}

// Closes the document and the font and leaves a fresh state and screen.
inline void stop()
{
    closeDocument();
    if (viewer().rowFont != nullptr)
        DeleteObject(viewer().rowFont);
    viewer().rowFont = nullptr;
    headlessStart();
    resetViewerState();
}

} // namespace bench_viewer
