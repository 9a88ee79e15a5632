// A path's attributes, making a folder and the self-deleting probe file, on POSIX calls.
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/api.h"
#include "platform/posix/utf8_paths.h"

namespace
{

constexpr mode_t OwnerOnlyFolder = 0700;
constexpr mode_t NewFileMode = 0600;

} // namespace

DWORD GetFileAttributesW(LPCWSTR path)
{
    char name[PATH_MAX];
    struct stat status {
    };
    if (path == nullptr || !widePathToBytes(path, name, sizeof name) || name[0] == '\0' ||
        ::stat(name, &status) != 0)
        return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security)
{
    char name[PATH_MAX];
    if (path == nullptr || security != nullptr || !widePathToBytes(path, name, sizeof name))
        return FALSE;
    return ::mkdir(name, OwnerOnlyFolder) == 0 ? TRUE : FALSE;
}

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES security,
                   DWORD creation, DWORD flags, HANDLE templateFile)
{
    char name[PATH_MAX];
    if (path == nullptr || access != GENERIC_WRITE || creation != CREATE_NEW ||
        security != nullptr || templateFile != nullptr || !widePathToBytes(path, name, sizeof name))
        return INVALID_HANDLE_VALUE;
    int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    if ((flags & FILE_FLAG_DELETE_ON_CLOSE) != 0)
        ::unlink(name);
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
}

BOOL CloseHandle(HANDLE handle)
{
    if (handle == INVALID_HANDLE_VALUE)
        return FALSE;
    return ::close(static_cast<int>(reinterpret_cast<intptr_t>(handle))) == 0 ? TRUE : FALSE;
}
