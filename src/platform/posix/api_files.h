// Kernel file handles and the runtime's bridge between them and streams, for POSIX systems:
// opening a file with share modes, asking who a file is, and a stream over the handle.
// A HANDLE here is the file descriptor itself. Sharing is always full on POSIX: no open ever
// keeps another program from reading, writing, renaming or deleting the file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/posix/api_types.h"

using HANDLE = void*;
using LPSECURITY_ATTRIBUTES = void*;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD dwVolumeSerialNumber;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD nNumberOfLinks;
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
};

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD FILE_SHARE_DELETE = 0x00000004;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000;
constexpr int _O_RDONLY = 0x0000;
constexpr int _O_BINARY = 0x8000;

// OPEN_EXISTING only. GENERIC_READ opens for reading without blocking (a FIFO with no writer
// opens at once, and its reads never wait); access 0 opens for status queries only and needs
// no read permission. A folder opens only with FILE_FLAG_BACKUP_SEMANTICS, as on Windows.
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
// The volume serial is the device number folded to 32 bits, the file index its inode; the
// call fails for anything that is not a regular file or a folder (pipes, sockets, devices).
BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information);
BOOL CloseHandle(HANDLE object);

// A runtime descriptor that takes over the handle (closing it closes the handle); -1 on failure.
int _open_osfhandle(intptr_t handle, int flags);
// The handle under a runtime descriptor; -1 for one that is not open.
intptr_t _get_osfhandle(int descriptor);
FILE* _fdopen(int descriptor, const char* mode);
int _fileno(FILE* stream);
int _close(int descriptor);
