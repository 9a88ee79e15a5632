// Frame stamps: one write(2) of a line formatted on the stack, so a stamped run allocates and
// buffers nothing more than a plain one.
#include "platform/posix/x11/frame_stamps.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace
{

bool stampsOn = false;

} // namespace

void startFrameStamps()
{
    stampsOn = std::getenv("TAVRUNE_FRAME_STAMPS") != nullptr;
}

void stampFrame()
{
    if (!stampsOn)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[48];
    int length = std::snprintf(line, sizeof line, "frame %lld\n",
                               static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (length > 0 && write(STDERR_FILENO, line, static_cast<size_t>(length)) < 0)
        stampsOn = false;
}
