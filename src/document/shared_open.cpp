// The shared open: a kernel handle that allows read, write and delete sharing, turned into a
// runtime descriptor and then a stream, each step taking over the one before it.
#include "document/shared_open.h"

namespace
{

constexpr DWORD ShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

FILE* openSharedForReading(const wchar_t* path)
{
    if (path == nullptr || path[0] == L'\0')
        return nullptr;
    HANDLE handle = CreateFileW(path, GENERIC_READ, ShareEverything, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    FILE* file = _fdopen(descriptor, "rb");
    if (file == nullptr)
        _close(descriptor);
    return file;
}
