// The running program's own path, read from the kernel's link to the executable and
// converted to wide text by the path rules of utf8_paths.h.
#include <climits>
#include <unistd.h>

#include "platform/posix/api.h"
#include "platform/posix/utf8_paths.h"

// Only the program itself (module nullptr) is known. A path longer than the buffer is cut to
// capacity - 1 characters and a NUL, and the result is then capacity, as on Windows.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD capacity)
{
    if (module != nullptr || fileName == nullptr || capacity == 0)
        return 0;
    char bytes[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", bytes, sizeof bytes - 1);
    if (length <= 0) {
        fileName[0] = 0;
        return 0;
    }
    bytes[length] = 0;
    size_t needed = pathBytesToWide(bytes, fileName, capacity);
    return needed < capacity ? static_cast<DWORD>(needed) : capacity;
}
