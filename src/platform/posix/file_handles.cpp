// Kernel file handles over POSIX descriptors: CreateFileW for an existing file (to read, or
// for status queries) and for the probe's new file, the status query by handle, and the
// runtime's descriptors, which are the same descriptors. A HANDLE is the descriptor.
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/folder_watches.h"
#include "platform/posix/layer_api.h"
#include "platform/posix/utf8_paths.h"

namespace
{

constexpr mode_t NewFileMode = 0600;

HANDLE handleOf(int fd)
{
    // Widening through intptr_t keeps the sign, so -1 becomes INVALID_HANDLE_VALUE.
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
}

int descriptorOf(HANDLE handle)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(handle));
}

// With highHalf, splits a 64-bit value into Win32's pairs: a size of 0x140000000 (5 GiB) gives
// high 1 and low 0x40000000.
DWORD lowHalf(uint64_t value)
{
    return static_cast<DWORD>(value & 0xFFFFFFFFu);
}

DWORD highHalf(uint64_t value)
{
    return static_cast<DWORD>(value >> 32);
}

// An existing file for reading, never waiting, for status queries alone (O_PATH), or a folder
// whose entries are listed or watched.
HANDLE openExisting(const char* name, DWORD access, DWORD flags)
{
    // O_NONBLOCK keeps the open of a FIFO without a writer from hanging. O_PATH needs no read
    // permission on the file itself, and its descriptor serves fstat but not read.
    const int mode = access == GENERIC_READ          ? O_RDONLY | O_NONBLOCK
                     : access == FILE_LIST_DIRECTORY ? O_RDONLY | O_DIRECTORY
                                                     : O_PATH;
    int fd = ::open(name, mode | O_CLOEXEC);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    struct stat status {
    };
    bool folder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
    // As in Win32, a folder opens only when the caller passes FILE_FLAG_BACKUP_SEMANTICS, even for
    // a status query.
    if (folder && (flags & FILE_FLAG_BACKUP_SEMANTICS) == 0) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = EACCES;
        return INVALID_HANDLE_VALUE;
    }
    return handleOf(fd);
}

// A new file for writing; with FILE_FLAG_DELETE_ON_CLOSE its name goes at once.
HANDLE createNew(const char* name, DWORD flags)
{
    // O_EXCL makes the open fail when the name exists, even as a symbolic link, so no existing
    // file is overwritten.
    int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    // The data stays usable through the descriptor and is freed when the last one closes, so
    // nothing is left behind even after a crash.
    if ((flags & FILE_FLAG_DELETE_ON_CLOSE) != 0)
        ::unlink(name);
    return handleOf(fd);
}

} // namespace

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES security,
                   DWORD creation, DWORD flags, HANDLE templateFile)
{
    char name[PATH_MAX];
    if (path == nullptr || security != nullptr || templateFile != nullptr ||
        !widePathToBytes(path, name, sizeof name))
        return INVALID_HANDLE_VALUE;
    // Access is compared whole, not bit by bit: GENERIC_READ and GENERIC_WRITE together match
    // neither case and are refused.
    if (creation == CREATE_NEW && access == GENERIC_WRITE)
        return createNew(name, flags);
    if (creation == OPEN_EXISTING &&
        (access == GENERIC_READ || access == 0 || access == FILE_LIST_DIRECTORY))
        return openExisting(name, access, flags);
    return INVALID_HANDLE_VALUE;
}

BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information)
{
    struct stat status {
    };
    if (information == nullptr || ::fstat(descriptorOf(file), &status) != 0)
        return FALSE;
    bool folder = S_ISDIR(status.st_mode);
    // Pipes, sockets and devices are refused; only folders and regular files are described.
    if (!folder && !S_ISREG(status.st_mode))
        return FALSE;
    uint64_t device = static_cast<uint64_t>(status.st_dev);
    uint64_t size = static_cast<uint64_t>(status.st_size);
    uint64_t index = static_cast<uint64_t>(status.st_ino);
    information->dwFileAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    // The serial has just 32 bits, so both halves of the device number are folded in: 0x100000802
    // gives 0x802 ^ 1 = 0x803. Different devices can therefore share a serial.
    information->dwVolumeSerialNumber = lowHalf(device) ^ highHalf(device);
    information->nFileSizeHigh = highHalf(size);
    information->nFileSizeLow = lowHalf(size);
    information->nNumberOfLinks = static_cast<DWORD>(status.st_nlink);
    information->nFileIndexHigh = highHalf(index);
    information->nFileIndexLow = lowHalf(index);
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    if (handle == INVALID_HANDLE_VALUE)
        return FALSE;
    // Must come before close: the watch is found by the handle's value, and the kernel may give
    // the same number to the next file opened.
    forgetFolderWatch(handle);
    return ::close(descriptorOf(handle)) == 0 ? TRUE : FALSE;
}

int _open_osfhandle(intptr_t handle, int)
{
    int fd = static_cast<int>(handle);
    // F_GETFD changes nothing and fails on a number that is not open. No duplicate is made, so
    // closing the result closes the handle too.
    return ::fcntl(fd, F_GETFD) < 0 ? -1 : fd;
}

intptr_t _get_osfhandle(int descriptor)
{
    return ::fcntl(descriptor, F_GETFD) < 0 ? -1 : descriptor;
}

FILE* _fdopen(int descriptor, const char* mode)
{
    // On success the stream owns the descriptor, and fclose closes it.
    return ::fdopen(descriptor, mode);
}

int _fileno(FILE* stream)
{
    return stream == nullptr ? -1 : ::fileno(stream);
}

errno_t _chsize_s(int descriptor, long long size)
{
    if (size < 0)
        return EINVAL;
    // The result is the error code itself, not -1. Growing a file fills the new part with zeros.
    return ::ftruncate(descriptor, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int _close(int descriptor)
{
    return ::close(descriptor);
}
