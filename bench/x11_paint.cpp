// The paint with the X11 backend's present, which the headless paint benchmarks leave out: the
// viewer started on the X11 backend on the X display in DISPLAY (bench/whole_program.sh runs
// this on its private Xvfb), then a full paint as in paint_bench.cpp (requestRedraw, then every
// message that brings handled until none is ready). Beside the paint into the backing store it
// holds the present: the pixels converted into the window's shared-memory picture, the put and
// its round trip to the server. The difference to paint/normal/current is the present's cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/entry.h"
#include "bench_logs.h"
#include "platform/posix/backend.h"
#include "platform/posix/x11/x11_backend.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

namespace
{

constexpr uint64_t LogSize = 4ull << 20;
constexpr size_t LineBytes = 300; // wider than any window, as in paint_bench.cpp

const bench_logs::Log& paintLog()
{
    static bench_logs::Log log;
    if (log.path.empty())
        bench_logs::generate(log, "x11-paint.log", LogSize, LineBytes, {}, 0);
    return log;
}

// Handles every ready message, the paint and its present among them.
void handleReadyMessages()
{
    MSG message{};
    while (takeReadyMessage(&message))
        DispatchMessageW(&message);
}

// The viewer on the display, started once for every benchmark of the run and left running to
// the process's end, as the program runs (no quit request, so no configuration is written).
bool viewerOnDisplay()
{
    static const bool started = [] {
        if (!startX11Backend())
            return false;
        initProcessStartValues();
        const std::string& path = paintLog().path;
        const std::wstring commandLine = L"\"" + std::wstring(path.begin(), path.end()) + L"\"";
        if (!startViewer(nullptr, commandLine.c_str(), SW_SHOWNORMAL))
            return false;
        // Until the server has mapped the window a present has nowhere to go: take its events
        // for a while, the first frame and the window's shared image among them.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        MSG message{};
        while (std::chrono::steady_clock::now() < until)
            if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        return true;
    }();
    return started;
}

void BM_PaintWithPresent(benchmark::State& state, bool maximised)
{
    if (!viewerOnDisplay()) {
        state.SkipWithError("no X display (set DISPLAY) or the viewer did not start");
        return;
    }
    if (maximised)
        feedMaximize(viewer().mainWindow);
    else
        feedRestore(viewer().mainWindow);
    handleReadyMessages();
    for (auto _ : state) {
        requestRedraw();
        handleReadyMessages();
    }
    RECT client{};
    GetClientRect(viewer().mainWindow, &client);
    state.counters["width"] = client.right;
    state.counters["height"] = client.bottom;
}

const bool registered = [] {
    benchmark::RegisterBenchmark("paint_present/normal/current", BM_PaintWithPresent, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("paint_present/maximised/current", BM_PaintWithPresent, true)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
