// Removing what killed saves left: the folder is listed for the target's temporary names,
// and each one is checked for its process, its kind and its owner before it is deleted.
#include "config/stale_temporaries.h"

#include "platform/win32.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

// The largest 32-bit id, 4294967295, has ten digits.
constexpr int MostDigits = 10;
constexpr DWORD TokenBytes = 256;
constexpr DWORD DescriptorBytes = 1024;

// Whether a process with that id runs now. One that ended, or an id no process has, does not.
bool processRuns(uint32_t processId)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr)
        return false;
    DWORD code = 0;
    // An exit code that cannot be read counts as running, so in doubt the file stays. STILL_ACTIVE
    // is 259, so a process that ended with that very code also reads as running.
    const bool runs = GetExitCodeProcess(process, &code) == FALSE || code == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
}

// Whether the file's owner is the user this process runs as; false when either is unknown.
bool ownedByThisUser(const wchar_t* path)
{
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == FALSE)
        return false;
    // Aligned because it is read as a TOKEN_USER, whose Sid points into this same buffer; the
    // buffer must outlive the EqualSid call.
    alignas(8) unsigned char user[TokenBytes];
    DWORD needed = 0;
    const bool known = GetTokenInformation(token, TokenUser, user, TokenBytes, &needed) != FALSE;
    CloseHandle(token);
    alignas(8) unsigned char descriptor[DescriptorBytes];
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    // The owner pointer leads into descriptor, so it is usable only after both calls succeed. A
    // descriptor over 1024 bytes fails here and the file is kept.
    if (!known ||
        GetFileSecurityW(path, OWNER_SECURITY_INFORMATION, descriptor, DescriptorBytes, &needed) ==
            FALSE ||
        GetSecurityDescriptorOwner(descriptor, &owner, &defaulted) == FALSE || owner == nullptr)
        return false;
    return EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user)->User.Sid) != FALSE;
}

} // namespace

bool temporaryOfProcess(const wchar_t* name, const wchar_t* target, uint32_t& processId)
{
    size_t at = 0;
    // A name shorter than target differs at its terminator, so the loop never reads past its end.
    for (; target[at] != L'\0'; ++at)
        if (name[at] != target[at])
            return false;
    if (name[at] != L'.')
        return false;
    ++at;
    uint64_t value = 0;
    int digits = 0;
    for (; name[at] >= L'0' && name[at] <= L'9'; ++at, ++digits)
        value = value * 10 + static_cast<uint64_t>(name[at] - L'0');
    const wchar_t suffix[] = L".tmp";
    // Five units include the terminator, so the name must end here: "a.cfg.12.tmp" passes for
    // target "a.cfg", "a.cfg.12.tmp.bak" does not.
    for (size_t k = 0; k < 5; ++k)
        if (name[at + k] != suffix[k])
            return false;
    // A long digit run may wrap value, but the digit count rejects it. Ten digits fit 64 bits, so
    // the range test is exact: 4294967296 is refused.
    if (digits == 0 || digits > MostDigits || value > UINT32_MAX)
        return false;
    processId = static_cast<uint32_t>(value);
    return true;
}

void removeStaleTemporaries(const wchar_t* path)
{
    const size_t length = wideLength(path, PathCapacity);
    const size_t folder = folderPartLength(path, length, isPathSeparator);
    wchar_t pattern[PathCapacity];
    copyWide(pattern, PathCapacity, path);
    appendWide(pattern, PathCapacity, L".*.tmp");
    // The suffix adds six characters; any other length means the pattern did not fit, and a cut
    // one could list unrelated files.
    if (wideLength(pattern, PathCapacity) != length + 6)
        return;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    const auto own = static_cast<uint32_t>(GetCurrentProcessId());
    do {
        uint32_t processId = 0;
        const DWORD notRegular = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        // The wildcard also lists names such as "a.cfg.old.tmp", so each is parsed before its id
        // is used. In this loop continue still moves on to FindNextFileW.
        if ((found.dwFileAttributes & notRegular) != 0 ||
            !temporaryOfProcess(found.cFileName, path + folder, processId) || processId == own ||
            processRuns(processId))
            continue;
        wchar_t stale[PathCapacity];
        copyWide(stale, PathCapacity, path);
        stale[folder] = L'\0';
        appendWide(stale, PathCapacity, found.cFileName);
        // A joined path that did not fit could name another file, so it is left alone. A failed
        // delete is ignored and the loop goes on.
        if (wideLength(stale, PathCapacity) == folder + wideLength(found.cFileName, MAX_PATH) &&
            ownedByThisUser(stale))
            DeleteFileW(stale);
    } while (FindNextFileW(search, &found) != FALSE);
    FindClose(search);
}
