// Writes a real (not sparse) generated log of the given size for the whole-program and paging
// benchmarks: the benchmarks' log lines of 40 to 160 bytes, written in large blocks, the last
// line cut to end exactly at the size with a LF, the file synced so it can be evicted.
//
// usage: tavrune_log_writer PATH BYTES
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_logs.h"

namespace
{

constexpr size_t BlockBytes = 8u << 20;

bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: tavrune_log_writer PATH BYTES\n", stderr);
        return 2;
    }
    const uint64_t size = std::strtoull(argv[2], nullptr, 10);
    const int fd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || size == 0) {
        std::perror("tavrune_log_writer");
        return 1;
    }
    uint32_t seed = 12345;
    std::string text;
    for (uint64_t written = 0; written < size; written += text.size()) {
        text.clear();
        const uint64_t left = size - written;
        bench_logs::appendLines(text, left < BlockBytes ? left : BlockBytes, seed);
        if (text.size() >= left) {
            text.resize(left);
            text.back() = '\n';
        }
        if (!writeAll(fd, text)) {
            std::perror("tavrune_log_writer");
            return 1;
        }
    }
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced ? 0 : 1;
}
