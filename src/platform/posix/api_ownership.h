// Our declarations of the Win32 calls that tell whose a file is and whether a process still
// runs, for removing the temporary files a killed save left: listing a folder by a pattern,
// opening a process by its id, the process's own user and a file's owner. Included by api.h.
// A user is the POSIX user id; a process or token handle is a descriptor, as every kernel
// handle of this layer is, so CloseHandle ends it.
#pragma once

#include "platform/posix/api_files.h"
#include "platform/posix/api_types.h"

constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400;
constexpr int MAX_PATH = 260;

// The fields a listing fills: the entry's kind and its name.
struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    wchar_t cFileName[MAX_PATH];
};

// The names in a folder that match the pattern after its last '/' ('*' any run of
// characters, '?' one; letter case counts, unlike Windows), "." and ".." included. Attributes
// are FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_REPARSE_POINT (a symbolic link, not followed)
// or FILE_ATTRIBUTE_NORMAL; a name longer than cFileName holds is passed over. At most two
// searches are open at once; INVALID_HANDLE_VALUE when no name matches or the folder cannot
// be read.
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found);
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* found);
BOOL FindClose(HANDLE search);

constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD TOKEN_QUERY = 0x0008;
constexpr DWORD OWNER_SECURITY_INFORMATION = 0x00000001;

// The process's own pseudo handle, which needs no closing.
HANDLE GetCurrentProcess();
// A handle on the process with that id (a process descriptor); null when none runs.
HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId);
// STILL_ACTIVE while the process runs; its exit status is not kept, so 0 once it ended.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);

// A user, as a token and a security descriptor name it (the layer's record of a user id).
struct SID;
using PSID = SID*;
struct SID_AND_ATTRIBUTES {
    PSID Sid;
};
struct TOKEN_USER {
    SID_AND_ATTRIBUTES User;
};
enum TOKEN_INFORMATION_CLASS { TokenUser = 1 };
using PSECURITY_DESCRIPTOR = void*;

// The process's own token (the effective user), TOKEN_QUERY only; only the own process.
BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
// TokenUser only: a TOKEN_USER at the buffer's start, its SID after it in the buffer.
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* buffer, DWORD size,
                         DWORD* needed);
// OWNER_SECURITY_INFORMATION only: the owner of the path itself (a link is not followed).
BOOL GetFileSecurityW(LPCWSTR path, DWORD requested, PSECURITY_DESCRIPTOR descriptor, DWORD size,
                      DWORD* needed);
BOOL GetSecurityDescriptorOwner(PSECURITY_DESCRIPTOR descriptor, PSID* owner, BOOL* defaulted);
BOOL EqualSid(PSID first, PSID second);
