// Who a file is, as the file system tells it: the volume it lies on and its index there,
// with the size it has now. Two names or handles denote the same file when both are known and
// volume and index agree, however the names differ (links, a trailing dot, letter case).
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "state/viewer_state.h"

struct FileIdentity {
    bool known; // the status query answered: a regular file or a folder
    uint32_t volume;
    uint64_t index;
    FileOffset size;
};

// The identity in a status answer (pure).
FileIdentity identityFromInformation(const BY_HANDLE_FILE_INFORMATION& information);

// One status query of an open stream; unknown for null or when the query fails.
FileIdentity identityOfOpenFile(FILE* file);

// One status query of the file a path names now, opened for that query alone (no read right
// needed, every sharing allowed); unknown when the path names nothing that can be queried.
FileIdentity identityOfPath(const wchar_t* path);

// Whether both are known and are the same file (pure).
bool sameFile(const FileIdentity& a, const FileIdentity& b);
