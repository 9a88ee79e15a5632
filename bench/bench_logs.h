// Generated logs for the benchmarks and the count of bytes read. A "log" is a file of real
// log lines of 40 to 160 bytes; the 8 GiB one is sparse, with real lines only in the
// stretches around the offsets the benchmarks visit. Both live in $TMPDIR (or /tmp) for the
// run and are removed at exit.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench_logs
{

// Bytes and read calls of this process so far, from the kernel's own count
// (/proc/self/io), so that what the runtime's file layer reads for the viewer is measured
// as shipped, buffering included. Taking a sample costs one read of its own, which the
// next sample sees and readsSince takes off.
struct IoSample {
    uint64_t bytes = 0;    // rchar
    uint64_t reads = 0;    // syscr
    uint64_t ownBytes = 0; // what reading this sample added to rchar
};

inline IoSample sampleIo()
{
    static const int fd = open("/proc/self/io", O_RDONLY);
    char text[512];
    const ssize_t n = fd < 0 ? -1 : pread(fd, text, sizeof text - 1, 0);
    IoSample sample;
    if (n <= 0)
        return sample;
    text[n] = '\0';
    sample.ownBytes = static_cast<uint64_t>(n);
    if (const char* at = std::strstr(text, "rchar:"))
        sample.bytes = std::strtoull(at + 6, nullptr, 10);
    if (const char* at = std::strstr(text, "syscr:"))
        sample.reads = std::strtoull(at + 6, nullptr, 10);
    return sample;
}

// Bytes and read calls between two samples, the first sample's own read taken off.
inline IoSample readsSince(const IoSample& before, const IoSample& after)
{
    IoSample delta;
    delta.bytes = after.bytes - before.bytes - before.ownBytes;
    delta.reads = after.reads - before.reads - 1;
    return delta;
}

// Appends log lines to text until it holds at least bytes more: lines of 40 to 160 bytes,
// or of wideBytes each when that is not 0.
inline void appendLines(std::string& text, size_t bytes, uint32_t& seed, size_t wideBytes = 0)
{
    static const char* const levels[] = {"INFO ", "DEBUG", "WARN ", "ERROR"};
    static const char* const words[] = {"request",  "served",  "cache", "miss",  "retry",
                                        "upstream", "timeout", "ok",    "queue", "flushed"};
    const size_t goal = text.size() + bytes;
    std::string line;
    char head[64];
    while (text.size() < goal) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t r = seed >> 8;
        std::snprintf(head, sizeof head, "2026-12-22 %02u:%02u:%02u.%03u %s worker-%02u", r % 24,
                      r / 24 % 60, r / 1440 % 60, r % 1000, levels[r % 4], r % 32);
        line = head;
        const size_t target = wideBytes != 0 ? wideBytes : 40 + r % 121;
        for (uint32_t w = r; line.size() + 10 < target; w = w * 7 + 3)
            line.append(" ").append(words[w % 10]);
        line.resize(target - 1, ' ');
        text.append(line).append("\n");
    }
}

// A log on disk: a generated one is removed when the object goes, a given one is kept.
struct Log {
    std::string path;
    uint64_t size = 0;
    bool kept = false;

    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log()
    {
        if (!path.empty() && !kept)
            unlink(path.c_str());
    }
};

inline std::string tempPath(const char* name)
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    return path + "/tavrune-bench-" + std::to_string(getpid()) + "-" + name;
}

// Takes the existing log at path as it is (kept at exit); false when it cannot be measured.
inline bool useExisting(Log& log, const char* path)
{
    struct stat status {
    };
    if (stat(path, &status) != 0)
        return false;
    log.path = path;
    log.size = static_cast<uint64_t>(status.st_size);
    log.kept = true;
    return true;
}

// The ASCII text as UTF-16LE code units.
inline std::string asUtf16(const std::string& text)
{
    std::string units;
    units.reserve(2 * text.size());
    for (const char c : text)
        units.append(1, c).append(1, '\0');
    return units;
}

// Writes a stretch of real lines covering [from, to), starting with a LF so that the first
// line begins cleanly after the hole; the last stretch of a file ends exactly at its size.
// In UTF-16 (from and to even) the lines are UTF-16LE units.
inline void writeStretch(int fd, uint64_t from, uint64_t to, uint64_t fileSize, uint32_t& seed,
                         size_t wideBytes, bool utf16 = false)
{
    const uint64_t unit = utf16 ? 2 : 1;
    std::string text = from == 0 ? "" : "\n";
    appendLines(text, (to - from) / unit - text.size(), seed, wideBytes);
    if (to >= fileSize) {
        text.resize((fileSize - from) / unit);
        text.back() = '\n';
    }
    if (utf16)
        text = asUtf16(text);
    if (pwrite(fd, text.data(), text.size(), static_cast<off64_t>(from)) < 0)
        std::perror("tavrune_bench: writing a log");
}

// A log of size bytes of real lines (of wideBytes each when not 0), or a sparse one with
// real lines only in the stretches of stretchBytes around each given offset.
inline void generate(Log& log, const char* name, uint64_t size, size_t wideBytes,
                     const std::vector<uint64_t>& offsets, uint64_t stretchBytes,
                     bool utf16 = false)
{
    log.path = tempPath(name);
    log.size = size;
    const int fd = open(log.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return;
    uint32_t seed = 12345;
    if (offsets.empty()) {
        writeStretch(fd, 0, size, size, seed, wideBytes, utf16);
    } else {
        if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
            close(fd);
            return;
        }
        for (uint64_t offset : offsets) {
            const uint64_t from = offset > stretchBytes ? offset - stretchBytes : 0;
            const uint64_t to = offset + stretchBytes < size ? offset + stretchBytes : size;
            writeStretch(fd, from, to, size, seed, wideBytes, utf16);
        }
    }
    close(fd);
}

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// cat FILE > /dev/null, timed: what the scans of a log are measured against.
inline double catSeconds(const std::string& path)
{
    const std::string command = "cat '" + path + "' > /dev/null";
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0)
        return 0;
    return secondsSince(start);
}

// Where a log written with a hit line holds it: this many bytes before its end.
constexpr uint64_t HitFromEnd = 1ull << 20;

inline bool exists(const std::string& path)
{
    struct stat info {
    };
    return stat(path.c_str(), &info) == 0;
}

// The size of the file at path, 0 when it cannot be measured.
inline uint64_t sizeOf(const std::string& path)
{
    struct stat info {
    };
    return stat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

// Writes a log of size bytes to path in chunks: fill(text, written) appends the next chunk of
// lines to the empty text, given the bytes written before it; the last chunk is cut to end at
// size with a LF.
template <typename Fill> void writeLogFile(const std::string& path, uint64_t size, Fill fill)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return;
    std::string text;
    for (uint64_t written = 0; written < size; written += text.size()) {
        text.clear();
        fill(text, written);
        const uint64_t left = size - written;
        if (text.size() > left) {
            text.resize(left);
            text.back() = '\n';
        }
        std::fwrite(text.data(), 1, text.size(), out);
    }
    std::fclose(out);
}

// Writes size bytes of log lines to path, hitLine (ending with LF) HitFromEnd bytes before
// the end.
inline void writeLog(const std::string& path, uint64_t size, size_t wideBytes, const char* hitLine)
{
    uint32_t seed = 20261222;
    bool hitWritten = false;
    writeLogFile(path, size, [&](std::string& text, uint64_t written) {
        const uint64_t left = size - written;
        if (!hitWritten && left <= HitFromEnd) {
            text = hitLine;
            hitWritten = true;
        }
        // Chunks end where the hit line goes, so that it lands HitFromEnd before the end.
        const uint64_t goal = hitWritten ? left : left - HitFromEnd;
        appendLines(text, std::min<uint64_t>(goal, 8u << 20), seed, wideBytes);
    });
}

// The same lines as UTF-16LE after the byte-order mark, size bytes (even), the hit line about
// HitFromEnd bytes before the end.
inline void writeUtf16Log(const std::string& path, uint64_t size, const char* hitLine)
{
    uint32_t seed = 20261222;
    bool hitWritten = false;
    writeLogFile(path, size, [&](std::string& text, uint64_t written) {
        const uint64_t left = size - written;
        std::string lines;
        if (!hitWritten && left <= HitFromEnd) {
            lines = hitLine;
            hitWritten = true;
        }
        const uint64_t goal = (hitWritten ? left : left - HitFromEnd) / 2;
        appendLines(lines, std::min<uint64_t>(goal, 4u << 20), seed, 0);
        text.assign(written == 0 ? "\xFF\xFE" : "");
        text.append(asUtf16(lines));
    });
}

// A log at path (in /tmp/tavrune-bench) made once by write(temporary name): written under the
// temporary name, renamed, then marked done with PATH.done; a later run that finds the marker
// takes the file as it is. Gives the path.
template <typename Write> std::string keptLogWrittenBy(const char* path, Write write)
{
    const std::string done = std::string(path) + ".done";
    if (!exists(done)) {
        mkdir("/tmp/tavrune-bench", 0755);
        const std::string temporary = std::string(path) + ".tmp." + std::to_string(getpid());
        write(temporary);
        std::rename(temporary.c_str(), path);
        if (FILE* marker = std::fopen(done.c_str(), "w"))
            std::fclose(marker);
    }
    return path;
}

// A log of real lines with hitLine near its end at path, made once (keptLogWrittenBy).
inline std::string keptLog(const char* path, uint64_t size, const char* hitLine)
{
    return keptLogWrittenBy(
        path, [&](const std::string& temporary) { writeLog(temporary, size, 0, hitLine); });
}

} // namespace bench_logs
