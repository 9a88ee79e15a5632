// A path's attributes and making a folder, on POSIX calls.
#include <climits>
#include <sys/stat.h>

#include "platform/posix/api.h"
#include "platform/posix/utf8_paths.h"

namespace
{

constexpr mode_t OwnerOnlyFolder = 0700;

} // namespace

DWORD GetFileAttributesW(LPCWSTR path)
{
    char name[PATH_MAX];
    struct stat status {
    };
    // stat follows symbolic links, so a link reports its target's kind and a dangling one counts
    // as missing.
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
    // Makes one level only: it fails when the parent is missing or the name already exists. The
    // umask can narrow the mode further.
    return ::mkdir(name, OwnerOnlyFolder) == 0 ? TRUE : FALSE;
}
