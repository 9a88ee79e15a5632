// The process's environment and identity, on POSIX calls.
#include <cstdlib>
#include <unistd.h>

#include "platform/posix/api.h"
#include "platform/posix/utf8_paths.h"

namespace
{

// Room for the variable's name in bytes; a name that cannot be converted into it reads as an unset
// variable.
constexpr size_t NameBytes = 256;

} // namespace

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD capacity)
{
    char narrowName[NameBytes];
    if (name == nullptr || !widePathToBytes(name, narrowName, sizeof narrowName))
        return 0;
    const char* value = std::getenv(narrowName);
    if (value == nullptr || value[0] == '\0')
        return 0;
    size_t length = pathBytesToWide(value, buffer, buffer == nullptr ? 0 : capacity);
    // The terminator needs room too: a length of 4 with capacity 4 returns 5, the capacity to ask
    // with, while capacity 5 returns 4.
    if (length >= capacity)
        return static_cast<DWORD>(length + 1);
    return static_cast<DWORD>(length);
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}
