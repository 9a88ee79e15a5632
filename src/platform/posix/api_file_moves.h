// Our declarations of the Win32 calls that replace and remove files, for POSIX systems.
// Included from api.h.
#pragma once

#include "platform/posix/api_types.h"

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x00000008;

// Renames a file in one step (rename). Without MOVEFILE_REPLACE_EXISTING an existing target
// makes it fail; MOVEFILE_WRITE_THROUGH returns only once the file and the move are on disk.
BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags);
// Removes a file (unlink); a folder is refused.
BOOL DeleteFileW(LPCWSTR name);
