// Watches the last page row of the viewer's window on the X display, for the follow benchmark
// (bench/follow_live.sh). Two uses:
//   frame_watch latency WINDOW LOG COUNT  appends COUNT lines to LOG, one at a time, and prints
//                                         how long each took to change the row on the screen;
//   frame_watch settle WINDOW QUIET_MS    waits until the row stays unchanged for QUIET_MS and
//                                         prints when it last changed, from the start;
//   frame_watch write LOG MB_PER_S SECONDS appends lines at that rate, then a line "final line".
// The row is read with XGetImage every millisecond; a frame counts when its pixels change.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int RowTop = 2 + 18 * 31; // the last of the 32 rows of the normal window
constexpr int RowHeight = 18;
constexpr int RowWidth = 900;

uint64_t rowChecksum(Display* display, Window window)
{
    XImage* image = XGetImage(display, window, 0, RowTop, RowWidth, RowHeight, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    uint64_t sum = 1469598103934665603ull;
    for (int y = 0; y < RowHeight; ++y)
        for (int x = 0; x < RowWidth; ++x)
            sum = (sum ^ XGetPixel(image, x, y)) * 1099511628211ull;
    XDestroyImage(image);
    return sum;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Polls until the row differs from before or the limit passes; the time it took, or -1.
double waitForChange(Display* display, Window window, uint64_t before, double limitMs)
{
    const Clock::time_point start = Clock::now();
    while (millisecondsSince(start) < limitMs) {
        if (rowChecksum(display, window) != before)
            return millisecondsSince(start);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

int measureLatency(Display* display, Window window, const char* log, int count)
{
    const int fd = open(log, O_WRONLY | O_APPEND);
    if (fd < 0) {
        std::perror("frame_watch: the log");
        return 1;
    }
    std::mt19937 random(7);
    std::vector<double> latencies;
    for (int k = 0; k < count; ++k) {
        // A pause of its own before each append, so appends fall anywhere in the timer's period.
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 250));
        const std::string line = "appended line " + std::to_string(k) + "\n";
        const uint64_t before = rowChecksum(display, window);
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            std::perror("frame_watch: appending");
            return 1;
        }
        latencies.push_back(waitForChange(display, window, before, 2000));
    }
    close(fd);
    std::vector<double> sorted = latencies;
    std::sort(sorted.begin(), sorted.end());
    const int missed = static_cast<int>(std::count(sorted.begin(), sorted.end(), -1.0));
    std::printf("appends %d, missed %d, median %.1f ms, worst %.1f ms, best %.1f ms\n", count,
                missed, sorted[sorted.size() / 2], sorted.back(), sorted[missed]);
    return missed == 0 ? 0 : 1;
}

int measureSettle(Display* display, Window window, double quietMs)
{
    const Clock::time_point start = Clock::now();
    double lastChange = 0;
    uint64_t shown = rowChecksum(display, window);
    while (millisecondsSince(start) - lastChange < quietMs) {
        const uint64_t now = rowChecksum(display, window);
        if (now != shown) {
            shown = now;
            lastChange = millisecondsSince(start);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("last change %.1f ms after the start\n", lastChange);
    return 0;
}

// Appends lines in chunks of about 1 MB, each chunk when its time has come.
int writeSteadily(const char* log, double megabytesPerSecond, double seconds)
{
    const int fd = open(log, O_WRONLY | O_APPEND);
    if (fd < 0) {
        std::perror("frame_watch: the log");
        return 1;
    }
    std::string chunk;
    for (int k = 0; chunk.size() < 1000000; ++k)
        chunk += "2026-12-22 10:00:00.000 INFO  worker-07 burst line " + std::to_string(k) + "\n";
    const double chunkSeconds = static_cast<double>(chunk.size()) / (megabytesPerSecond * 1e6);
    const Clock::time_point start = Clock::now();
    size_t written = 0;
    for (int k = 0; k * chunkSeconds < seconds; ++k) {
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(k * chunkSeconds)));
        if (write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) {
            std::perror("frame_watch: appending");
            return 1;
        }
        written += chunk.size();
    }
    const std::string last = "final line\n";
    const bool done = write(fd, last.data(), last.size()) == static_cast<ssize_t>(last.size());
    close(fd);
    const double took = millisecondsSince(start) / 1000;
    std::printf("wrote %.0f MB in %.2f s: %.1f MB/s\n", static_cast<double>(written) / 1e6, took,
                static_cast<double>(written) / 1e6 / took);
    return done ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: frame_watch latency WINDOW LOG COUNT | settle WINDOW MS | "
                             "write LOG MB_PER_S SECONDS\n");
        return 2;
    }
    if (std::strcmp(argv[1], "write") == 0 && argc == 5)
        return writeSteadily(argv[2], std::atof(argv[3]), std::atof(argv[4]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "frame_watch: no display\n");
        return 2;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    int status = 2;
    if (std::strcmp(argv[1], "latency") == 0 && argc == 5)
        status = measureLatency(display, window, argv[3], std::atoi(argv[4]));
    else if (std::strcmp(argv[1], "settle") == 0)
        status = measureSettle(display, window, std::atof(argv[3]));
    XCloseDisplay(display);
    return status;
}
