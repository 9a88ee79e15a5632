// The decision behind each follow tick. The name decides first: the file shown is the one
// the path names, so a different or newly created file there replaces the open one.
#include "document/follow_change.h"

FileChange fileChange(const FileIdentity& held, const FileIdentity& named, FileOffset knownSize)
{
    if (!named.known)
        return FileChange::Vanished;
    if (!sameFile(held, named))
        return FileChange::Replaced;
    if (held.size > knownSize)
        return FileChange::Grown;
    if (held.size < knownSize)
        return FileChange::Truncated;
    return FileChange::Unchanged;
}
