// Whether a name is a symbolic link another user owns, from the link itself (lstat), so a write
// of ours never follows one.
#include "platform/posix/link_owner.h"

#include <sys/stat.h>
#include <unistd.h>

bool isForeignSymlink(const char* name)
{
    struct stat status {
    };
    return ::lstat(name, &status) == 0 && S_ISLNK(status.st_mode) && status.st_uid != ::geteuid();
}
