// fread_s for both platforms: the POSIX runtime has none, and the msvcrt.dll the Windows program
// links against does not export it, so both builds take this one, written from its documented
// behaviour.
#include "platform/win32.h"

#include <cerrno>

// Reads up to count whole elements, never past bufferSize bytes. A request larger than the
// buffer fails (0, ERANGE, buffer cleared) only when the stream holds more than fits; the
// Windows runtime's own version would end the process through its invalid-parameter handler.
size_t fread_s(void* buffer, size_t bufferSize, size_t elementSize, size_t count, FILE* stream)
{
    if (elementSize == 0 || count == 0)
        return 0;
    if (buffer == nullptr || stream == nullptr) {
        errno = EINVAL;
        return 0;
    }
    const size_t fitting = bufferSize / elementSize;
    const size_t wanted = count < fitting ? count : fitting;
    const size_t read = std::fread(buffer, elementSize, wanted, stream);
    if (wanted == count || read < wanted)
        return read;
    const int next = std::fgetc(stream);
    if (next == EOF)
        return read;
    std::ungetc(next, stream);
    std::memset(buffer, 0, bufferSize);
    errno = ERANGE;
    return 0;
}
