// Our declarations of the Win32 calls that read the process's environment. Included by api.h.
#pragma once

#include "platform/posix/api_types.h"

// The value's bytes read as a path (utf8_paths.h). As on Windows: the length without the
// NUL when it fits, the capacity needed with the NUL when it does not, 0 when unset or empty.
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD capacity);
DWORD GetCurrentProcessId();
