// The temporary files a save left when it was killed (path + "." + process id + ".tmp", see
// file_replacing.h): the next save removes those whose process no longer runs, and only
// regular files that this user owns, so no other user's file and nothing behind a link goes.
#pragma once

#include <cstdint>

// Whether name is the temporary name of target's save by some process, target + "." +
// decimal process id (1 to 10 digits, at most 2^32 - 1) + ".tmp", and which process (pure).
bool temporaryOfProcess(const wchar_t* name, const wchar_t* target, uint32_t& processId);

// Removes the temporary files beside path (a file name with its folder) whose process does
// not run any more: regular files owned by this process's user, never this process's own.
void removeStaleTemporaries(const wchar_t* path);
