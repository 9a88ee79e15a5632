// Our declarations of the Win32 file-system calls the viewer uses: a path's attributes, making
// a folder, kernel file handles (the shown file opened with share modes, a handle for a status
// query alone, the self-deleting file of the writability probe), the status query by handle,
// and the runtime's descriptors and streams over a handle. Included by api.h.
// A HANDLE here is the file descriptor itself. Sharing is always full on POSIX: no open ever
// keeps another program from reading, writing, renaming or deleting the file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/posix/api_types.h"

using HANDLE = void*;
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

struct BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes;
    DWORD dwVolumeSerialNumber;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD nNumberOfLinks;
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
};

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x00000100;
constexpr DWORD FILE_FLAG_DELETE_ON_CLOSE = 0x04000000;
constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000;
constexpr DWORD FILE_FLAG_OVERLAPPED = 0x40000000; // accepted; reads are never waited on
constexpr DWORD FILE_LIST_DIRECTORY = 0x0001;
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD FILE_SHARE_DELETE = 0x00000004;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD OPEN_EXISTING = 3;
constexpr int _O_RDONLY = 0x0000;
constexpr int _O_BINARY = 0x8000;

// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL for anything else that exists.
DWORD GetFileAttributesW(LPCWSTR path);
// The folder is made for its owner alone (mode 0700); security must be null.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
// Two uses, security and template null. OPEN_EXISTING with GENERIC_READ opens for reading
// without blocking (a FIFO with no writer opens at once, and its reads never wait); with access
// 0 for status queries only, which needs no read permission; with FILE_LIST_DIRECTORY a folder
// alone (to watch it); a folder opens only with FILE_FLAG_BACKUP_SEMANTICS, as on Windows.
// CREATE_NEW with GENERIC_WRITE makes a new file; FILE_FLAG_DELETE_ON_CLOSE then removes the name
// at once, not at the close, so the file can never outlive the process.
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creation, DWORD flags, HANDLE templateFile);
// The volume serial is the device number folded to 32 bits, the file index its inode; the
// call fails for anything that is not a regular file or a folder (pipes, sockets, devices).
BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information);
BOOL CloseHandle(HANDLE handle);

// A runtime descriptor that takes over the handle (closing it closes the handle); -1 on failure.
int _open_osfhandle(intptr_t handle, int flags);
// The handle under a runtime descriptor; -1 for one that is not open.
intptr_t _get_osfhandle(int descriptor);
FILE* _fdopen(int descriptor, const char* mode);
int _fileno(FILE* stream);
// Sets the length of the file under a descriptor open for writing (cut or extended with zeros);
// 0, or the error number.
errno_t _chsize_s(int descriptor, long long size);
int _close(int descriptor);
