// Folder listings by a pattern, process handles and file owners over POSIX calls. A listing
// reads the folder's entries with getdents64 into its slot's own buffer (opendir would
// allocate); a process handle is a pidfd; users are compared by user id.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/posix/api.h"
#include "platform/posix/utf8_paths.h"

// A user: the POSIX user id behind Win32's security identifier.
struct SID {
    uint32_t user;
};

namespace
{

// The owner of a file, as GetFileSecurityW writes it into the caller's descriptor.
struct OwnerDescriptor {
    SID owner;
};

// Each open listing holds one slot until FindClose, so a third FindFirstFileW fails while two are
// open.
constexpr int SearchSlots = 2;
constexpr size_t EntryBytes = 4096;

struct Search {
    bool used;
    int folder;                 // descriptor of the folder
    char pattern[NAME_MAX + 1]; // the name part of the pattern, as bytes
    // Aligned to 8 because the records are read in place as DirectoryEntry, whose first fields are
    // 64 bits wide.
    alignas(8) char entries[EntryBytes];
    // Bytes the last read put into entries; at is the offset of the next record to look at.
    long filled;
    long at;
};

Search searches[SearchSlots];

// The kernel's directory entry, as getdents64 fills the buffer.
struct DirectoryEntry {
    uint64_t inode;
    int64_t offset;
    unsigned short length;
    unsigned char type;
    // First byte of a NUL-terminated name that runs on past the struct, inside the record's
    // length.
    char name[1];
};

// Whether name matches the pattern: '*' any run of bytes, '?' one, others themselves.
bool matches(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    // The star first stands for nothing, then takes one byte more at each retry: "*.txt" against
    // "a.txt" fails at 'a', gives that byte to the star and then matches ".txt".
    if (*pattern == '*')
        return matches(pattern + 1, name) || (*name != '\0' && matches(pattern, name + 1));
    if (*name == '\0')
        return false;
    return (*pattern == '?' || *pattern == *name) && matches(pattern + 1, name + 1);
}

// Fills found from the next entry that matches; false at the end of the folder.
bool nextMatch(Search& search, WIN32_FIND_DATAW* found)
{
    for (;;) {
        // Both are 0 in a new search, so the first call reads at once. A read of 0 is the end of
        // the folder and a negative one an error; both end the listing.
        if (search.at >= search.filled) {
            search.filled = ::syscall(SYS_getdents64, search.folder, search.entries, EntryBytes);
            search.at = 0;
            if (search.filled <= 0)
                return false;
        }
        const auto* entry = reinterpret_cast<const DirectoryEntry*>(search.entries + search.at);
        // Step on before the tests, so that each continue below goes to the next record. Records
        // vary in length, so only this field tells where the next begins.
        search.at += entry->length;
        if (!matches(search.pattern, entry->name))
            continue;
        *found = WIN32_FIND_DATAW{};
        // A result of MAX_PATH or more means the name did not fit; the entry is skipped rather
        // than given cut short.
        if (pathBytesToWide(entry->name, found->cFileName, MAX_PATH) >= MAX_PATH)
            continue;
        struct stat status {
        };
        // Looked up relative to the open folder and without following links, so a link is reported
        // as a reparse point whatever it leads to. An entry deleted since the read is skipped.
        if (::fstatat(search.folder, entry->name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        found->dwFileAttributes = S_ISLNK(status.st_mode)   ? FILE_ATTRIBUTE_REPARSE_POINT
                                  : S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY
                                                            : FILE_ATTRIBUTE_NORMAL;
        return true;
    }
}

Search* searchOf(HANDLE handle)
{
    // A handle is the address of its slot. Comparing addresses lets a foreign or closed handle be
    // refused without reading through it.
    for (Search& search : searches)
        if (search.used && handle == &search)
            return &search;
    return nullptr;
}

} // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found)
{
    char bytes[PATH_MAX];
    if (pattern == nullptr || found == nullptr || !widePathToBytes(pattern, bytes, sizeof bytes))
        return INVALID_HANDLE_VALUE;
    Search* search = nullptr;
    for (Search& slot : searches)
        if (!slot.used && search == nullptr)
            search = &slot;
    char* slash = std::strrchr(bytes, '/');
    const char* name = slash != nullptr ? slash + 1 : bytes;
    if (search == nullptr || std::strlen(name) > NAME_MAX)
        return INVALID_HANDLE_VALUE;
    std::strcpy(search->pattern, name);
    if (slash == bytes)
        slash[1] = '\0';
    else if (slash != nullptr)
        *slash = '\0';
    search->folder =
        ::open(slash != nullptr ? bytes : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (search->folder < 0)
        return INVALID_HANDLE_VALUE;
    // Claimed only once the folder is open, so the failures above leave the slot free.
    search->used = true;
    search->filled = 0;
    search->at = 0;
    // Nothing matched: the caller gets no handle to close, so the slot and its descriptor are
    // released here.
    if (!nextMatch(*search, found)) {
        FindClose(search);
        return INVALID_HANDLE_VALUE;
    }
    return search;
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* found)
{
    Search* search = searchOf(handle);
    return search != nullptr && found != nullptr && nextMatch(*search, found) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE handle)
{
    Search* search = searchOf(handle);
    if (search == nullptr)
        return FALSE;
    ::close(search->folder);
    *search = Search{};
    return TRUE;
}

HANDLE GetCurrentProcess()
{
    // A marker value, not a descriptor; OpenProcessToken recognises it by comparison.
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

HANDLE OpenProcess(DWORD, BOOL, DWORD processId)
{
    // The descriptor stays bound to this process even if its id is reused later. It fails, giving
    // null, when no such process exists.
    const long fd = ::syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0);
    return fd >= 0 ? reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd)) : nullptr;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode)
{
    if (exitCode == nullptr)
        return FALSE;
    const auto fd = static_cast<int>(reinterpret_cast<intptr_t>(process));
    // Signal 0 only asks; another user's process that runs answers EPERM.
    const long asked = ::syscall(SYS_pidfd_send_signal, fd, 0, nullptr, 0);
    // Only a handle that is no open descriptor fails the call. A process that has ended and been
    // reaped answers ESRCH and gives 0, which says no more than that it is not running.
    if (asked != 0 && errno == EBADF)
        return FALSE;
    *exitCode = asked == 0 || errno == EPERM ? STILL_ACTIVE : 0;
    return TRUE;
}

BOOL OpenProcessToken(HANDLE process, DWORD, HANDLE* token)
{
    if (token == nullptr || process != GetCurrentProcess())
        return FALSE;
    // GetTokenInformation never looks at the token; the descriptor only gives the caller a handle
    // of its own.
    const int fd = ::open("/proc/self", O_PATH | O_CLOEXEC);
    *token = fd >= 0 ? reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd)) : nullptr;
    return fd >= 0 ? TRUE : FALSE;
}

BOOL GetTokenInformation(HANDLE, TOKEN_INFORMATION_CLASS kind, void* buffer, DWORD size,
                         DWORD* needed)
{
    constexpr DWORD Bytes = sizeof(TOKEN_USER) + sizeof(SID);
    // Set before the checks, so a first call with a null buffer fails but still tells the size to
    // allocate.
    if (needed != nullptr)
        *needed = Bytes;
    if (kind != TokenUser || buffer == nullptr || size < Bytes)
        return FALSE;
    auto* user = static_cast<TOKEN_USER*>(buffer);
    // The SID lies right behind the TOKEN_USER in the caller's buffer and is pointed to from it,
    // so it lasts only as long as that buffer.
    auto* sid = reinterpret_cast<SID*>(static_cast<char*>(buffer) + sizeof(TOKEN_USER));
    sid->user = ::geteuid();
    user->User = SID_AND_ATTRIBUTES{sid};
    return TRUE;
}

BOOL GetFileSecurityW(LPCWSTR path, DWORD requested, PSECURITY_DESCRIPTOR descriptor, DWORD size,
                      DWORD* needed)
{
    if (needed != nullptr)
        *needed = sizeof(OwnerDescriptor);
    char name[PATH_MAX];
    struct stat status {
    };
    // Only the owner can be asked for. With lstat, a link gives its own owner, not its target's.
    if (requested != OWNER_SECURITY_INFORMATION || descriptor == nullptr ||
        size < sizeof(OwnerDescriptor) || path == nullptr ||
        !widePathToBytes(path, name, sizeof name) || ::lstat(name, &status) != 0)
        return FALSE;
    static_cast<OwnerDescriptor*>(descriptor)->owner = SID{status.st_uid};
    return TRUE;
}

BOOL GetSecurityDescriptorOwner(PSECURITY_DESCRIPTOR descriptor, PSID* owner, BOOL* defaulted)
{
    // The owner returned points into the descriptor, which must outlive it.
    if (descriptor == nullptr || owner == nullptr)
        return FALSE;
    *owner = &static_cast<OwnerDescriptor*>(descriptor)->owner;
    if (defaulted != nullptr)
        *defaulted = FALSE;
    return TRUE;
}

BOOL EqualSid(PSID first, PSID second)
{
    // A null equals nothing, not even another null.
    return first != nullptr && second != nullptr && first->user == second->user ? TRUE : FALSE;
}
