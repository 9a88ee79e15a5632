// Replacing and removing files by name over POSIX calls: wide names become the file system's
// UTF-8 bytes, as for opening. A replacing move is rename(), which swaps the name in one step.
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/api.h"
#include "platform/posix/utf8_paths.h"

namespace
{

// Flushes a file, or a folder's entries, to the disk.
bool syncPath(const char* name, int flags)
{
    const int fd = ::open(name, flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The folder part of a file name, "." when it has none.
void folderOf(const char* name, char* folder, size_t capacity)
{
    size_t end = 0;
    for (size_t i = 0; name[i] != '\0'; ++i)
        if (name[i] == '/')
            end = i;
    if (end == 0 && name[0] != '/') {
        std::snprintf(folder, capacity, ".");
        return;
    }
    std::snprintf(folder, capacity, "%.*s", static_cast<int>(end == 0 ? 1 : end), name);
}

} // namespace

BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags)
{
    char from[PATH_MAX];
    char to[PATH_MAX];
    if (existingName == nullptr || newName == nullptr ||
        !widePathToBytes(existingName, from, sizeof from) ||
        !widePathToBytes(newName, to, sizeof to))
        return FALSE;
    const bool writeThrough = (flags & MOVEFILE_WRITE_THROUGH) != 0;
    if (writeThrough && !syncPath(from, O_RDONLY))
        return FALSE;
    if ((flags & MOVEFILE_REPLACE_EXISTING) != 0) {
        if (::rename(from, to) != 0)
            return FALSE;
    } else if (::link(from, to) != 0 || ::unlink(from) != 0) {
        return FALSE;
    }
    char folder[PATH_MAX];
    folderOf(to, folder, sizeof folder);
    return !writeThrough || syncPath(folder, O_RDONLY | O_DIRECTORY) ? TRUE : FALSE;
}

BOOL DeleteFileW(LPCWSTR name)
{
    char bytes[PATH_MAX];
    if (name == nullptr || !widePathToBytes(name, bytes, sizeof bytes))
        return FALSE;
    return ::unlink(bytes) == 0 ? TRUE : FALSE;
}
