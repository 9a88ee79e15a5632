// Watches the last page row of the viewer's window on the X display, for the follow benchmark
// (bench/follow_live.sh). Its uses:
//   frame_watch latency WINDOW LOG COUNT BURST  appends COUNT rounds of BURST lines to LOG (one
//                                         write each, back to back), 300 ms apart, and prints
//                                         the median, 95th percentile and worst time from the
//                                         round's last write returning to the row's last change;
//   frame_watch tail LOG COUNT BURST      the same rounds, timed to the moment `tail -f LOG`
//                                         run on a pseudo-terminal prints the round's last line;
//   frame_watch settle WINDOW QUIET_MS    waits until the row stays unchanged for QUIET_MS and
//                                         prints when it last changed, from the start;
//   frame_watch write LOG MB_PER_S SECONDS appends lines at that rate, then a line "final line".
// The row is read with XGetImage every millisecond; a frame counts when its pixels change.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

constexpr int RoundMilliseconds = 300;

// Prints the figures of a set of latencies (-1 for a round never seen); 0 when none missed.
int report(const char* what, std::vector<double> latencies)
{
    std::sort(latencies.begin(), latencies.end());
    const size_t missed = static_cast<size_t>(std::count(latencies.begin(), latencies.end(), -1.0));
    const std::vector<double> seen(latencies.begin() + static_cast<long>(missed), latencies.end());
    if (seen.empty()) {
        std::printf("%s: none of %zu seen\n", what, latencies.size());
        return 1;
    }
    std::printf("%s: rounds %zu, missed %zu, median %.1f ms, p95 %.1f ms, worst %.1f ms, "
                "best %.1f ms\n",
                what, latencies.size(), missed, seen[seen.size() / 2],
                seen[std::min(seen.size() - 1, seen.size() * 95 / 100)], seen.back(), seen[0]);
    return missed == 0 ? 0 : 1;
}

// Writes one round of lines, one write each; when the last write returned, or nothing on error.
bool writeRound(int fd, int round, int burst, Clock::time_point* lastWritten)
{
    for (int k = 0; k < burst; ++k) {
        const std::string line =
            "appended line " + std::to_string(round) + "." + std::to_string(k) + "\n";
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            std::perror("frame_watch: appending");
            return false;
        }
    }
    *lastWritten = Clock::now();
    return true;
}

int openLog(const char* log)
{
    const int fd = open(log, O_WRONLY | O_APPEND);
    if (fd < 0)
        std::perror("frame_watch: the log");
    return fd;
}

// Rounds of lines; after each, the row is watched for the round's time, and its last change
// is the frame that shows the round's last line.
int measureLatency(Display* display, Window window, const char* log, int count, int burst)
{
    const int fd = openLog(log);
    if (fd < 0)
        return 1;
    std::vector<double> latencies;
    for (int round = 0; round < count; ++round) {
        uint64_t shown = rowChecksum(display, window);
        Clock::time_point written;
        if (!writeRound(fd, round, burst, &written))
            return 1;
        double last = -1;
        while (millisecondsSince(written) < RoundMilliseconds) {
            const uint64_t now = rowChecksum(display, window);
            if (now != shown) {
                shown = now;
                last = millisecondsSince(written);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        latencies.push_back(last);
    }
    close(fd);
    return report(burst == 1 ? "single lines" : "bursts", latencies);
}

// The same rounds through `tail -f` on a pseudo-terminal: the time until its output holds the
// round's last line.
int measureTail(const char* log, int count, int burst)
{
    int terminal = -1;
    const pid_t tail = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (tail == 0) {
        execlp("tail", "tail", "-n", "0", "-f", log, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (tail < 0) {
        std::perror("frame_watch: forkpty");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // tail sets up its watch
    const int fd = openLog(log);
    if (fd < 0)
        return 1;
    std::vector<double> latencies;
    std::string output;
    char bytes[4096];
    for (int round = 0; round < count; ++round) {
        Clock::time_point written;
        if (!writeRound(fd, round, burst, &written))
            return 1;
        const std::string last =
            "appended line " + std::to_string(round) + "." + std::to_string(burst - 1);
        double seen = -1;
        while (millisecondsSince(written) < RoundMilliseconds) {
            pollfd source{terminal, POLLIN, 0};
            if (poll(&source, 1, 5) > 0) {
                const ssize_t got = read(terminal, bytes, sizeof bytes);
                if (got > 0)
                    output.append(bytes, static_cast<size_t>(got));
            }
            if (seen < 0 && output.find(last) != std::string::npos) {
                seen = millisecondsSince(written);
                output.clear();
            }
        }
        latencies.push_back(seen);
    }
    close(fd);
    kill(tail, SIGTERM);
    waitpid(tail, nullptr, 0);
    return report(burst == 1 ? "tail -f, single lines" : "tail -f, bursts", latencies);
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
        std::fprintf(stderr, "usage: frame_watch latency WINDOW LOG COUNT BURST | tail LOG COUNT "
                             "BURST | settle WINDOW MS | write LOG MB_PER_S SECONDS\n");
        return 2;
    }
    if (std::strcmp(argv[1], "write") == 0 && argc == 5)
        return writeSteadily(argv[2], std::atof(argv[3]), std::atof(argv[4]));
    if (std::strcmp(argv[1], "tail") == 0 && argc == 5)
        return measureTail(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "frame_watch: no display\n");
        return 2;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    int status = 2;
    if (std::strcmp(argv[1], "latency") == 0 && argc == 6)
        status = measureLatency(display, window, argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    else if (std::strcmp(argv[1], "settle") == 0)
        status = measureSettle(display, window, std::atof(argv[3]));
    XCloseDisplay(display);
    return status;
}
