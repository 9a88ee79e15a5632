// The runtime's file calls over POSIX descriptors: wide paths become UTF-8 file names, and a
// stream opened in text mode for writing turns each LF into CR LF on its way to the file,
// as the Windows runtime does. Reads stay raw in every mode. Positions are file bytes.
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/api.h"
#include "platform/posix/link_owner.h"
#include "platform/posix/utf8_paths.h"

namespace
{
// An open request decoded from a mode text such as "rb" or "a+".
struct OpenMode {
    bool valid;
    int flags;
    bool writes;
    bool binary;
    char narrow[4]; // the mode for fdopen, without 'b' or 't'
};

OpenMode parseMode(const wchar_t* mode)
{
    OpenMode result{false, 0, false, false, {}};
    if (mode[0] == 0)
        return result;
    bool update = false;
    for (const wchar_t* c = mode + 1; *c != 0; ++c)
        if (*c == L'+')
            update = true;
        else if (*c == L'b')
            result.binary = true;
        else if (*c != L't')
            return result;
    int access = update ? O_RDWR : O_WRONLY;
    if (mode[0] == L'r')
        result.flags = update ? O_RDWR : O_RDONLY;
    else if (mode[0] == L'w')
        result.flags = access | O_CREAT | O_TRUNC;
    else if (mode[0] == L'a')
        result.flags = access | O_CREAT | O_APPEND;
    else
        return result;
    result.valid = true;
    result.writes = update || mode[0] != L'r';
    result.narrow[0] = static_cast<char>(mode[0]);
    result.narrow[1] = update ? '+' : '\0';
    return result;
}

// A text stream's cookie is its descriptor itself, so opening one allocates nothing more.
int cookieDescriptor(void* cookie)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(cookie));
}

bool writeAll(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

ssize_t textRead(void* cookie, char* buffer, size_t size)
{
    return ::read(cookieDescriptor(cookie), buffer, size);
}

// Writes the bytes with each LF as CR LF; returns the count taken from buffer, 0 on failure.
// The bytes go in pieces of 32 KiB, each run up to an LF copied whole, so a block of an export
// costs a few writes, not one a line.
ssize_t textWrite(void* cookie, const char* buffer, size_t size)
{
    constexpr size_t Chunk = size_t{32} << 10;
    char translated[2 * Chunk];
    size_t done = 0;
    while (done < size) {
        const size_t take = size - done < Chunk ? size - done : Chunk;
        const char* from = buffer + done;
        const char* const end = from + take;
        size_t length = 0;
        while (from < end) {
            const auto* lineFeed =
                static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(end - from)));
            const char* const runEnd = lineFeed != nullptr ? lineFeed : end;
            std::memcpy(translated + length, from, static_cast<size_t>(runEnd - from));
            length += static_cast<size_t>(runEnd - from);
            from = runEnd;
            if (lineFeed != nullptr) {
                translated[length++] = '\r';
                translated[length++] = '\n';
                ++from;
            }
        }
        if (!writeAll(cookieDescriptor(cookie), translated, length))
            return static_cast<ssize_t>(done);
        done += take;
    }
    return static_cast<ssize_t>(done);
}

int textSeek(void* cookie, off64_t* offset, int origin)
{
    off64_t position = ::lseek64(cookieDescriptor(cookie), *offset, origin);
    if (position < 0)
        return -1;
    *offset = position;
    return 0;
}

int textClose(void* cookie)
{
    return ::close(cookieDescriptor(cookie));
}

// Unbuffered, so no untranslated bytes wait in the stream and ftell gives the file position.
FILE* openTextWriter(int fd, const OpenMode& mode)
{
    cookie_io_functions_t functions{textRead, textWrite, textSeek, textClose};
    FILE* file =
        fopencookie(reinterpret_cast<void*>(static_cast<intptr_t>(fd)), mode.narrow, functions);
    if (file != nullptr)
        setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

// Whether a file of this type may be opened in this mode: folders never, as on Windows; other
// files that are not regular (FIFOs, sockets, devices) only for reading, which never waits.
bool openable(mode_t type, const OpenMode& mode)
{
    if (S_ISDIR(type))
        return false;
    return S_ISREG(type) || !mode.writes;
}

// Opens the named file as the mode asks. The open never waits (a FIFO without a writer would
// block it for good); a regular file is then read and written as usual. A write never goes
// through another user's symbolic link.
errno_t openDescriptor(const char* name, const OpenMode& mode, int* fd)
{
    *fd = -1;
    if (mode.writes && isForeignSymlink(name))
        return EACCES;
    *fd = ::open(name, mode.flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (*fd < 0)
        return errno == EISDIR ? EACCES : errno;
    struct stat status {
    };
    if (::fstat(*fd, &status) != 0 || !openable(status.st_mode, mode)) {
        ::close(*fd);
        *fd = -1;
        return EACCES;
    }
    if (S_ISREG(status.st_mode))
        ::fcntl(*fd, F_SETFL, ::fcntl(*fd, F_GETFL) & ~O_NONBLOCK);
    if ((mode.flags & O_APPEND) != 0)
        ::lseek(*fd, 0, SEEK_END);
    return 0;
}
} // namespace

errno_t _wfopen_s(FILE** file, const wchar_t* path, const wchar_t* mode)
{
    if (file == nullptr)
        return EINVAL;
    *file = nullptr;
    if (path == nullptr || mode == nullptr)
        return EINVAL;
    OpenMode request = parseMode(mode);
    if (!request.valid)
        return EINVAL;
    char name[PATH_MAX];
    if (!widePathToBytes(path, name, sizeof name))
        return *path == 0 ? ENOENT : ENAMETOOLONG;
    int fd = -1;
    if (errno_t error = openDescriptor(name, request, &fd); error != 0)
        return error;
    FILE* stream = request.writes && !request.binary ? openTextWriter(fd, request)
                                                     : ::fdopen(fd, request.narrow);
    if (stream == nullptr) {
        errno_t error = errno;
        ::close(fd);
        return error;
    }
    *file = stream;
    return 0;
}

int _fseeki64(FILE* file, long long offset, int origin)
{
    if (file == nullptr) {
        errno = EINVAL;
        return -1;
    }
    return fseeko(file, static_cast<off_t>(offset), origin);
}

long long _ftelli64(FILE* file)
{
    if (file == nullptr) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<long long>(ftello(file));
}

int tavruneFputws(const wchar_t* text, FILE* file)
{
    if (text == nullptr || file == nullptr)
        return EOF;
    constexpr size_t Chunk = 64;
    constexpr int MostBytes = 4 * static_cast<int>(Chunk);
    char bytes[MostBytes];
    for (size_t length = std::wcslen(text); length > 0;) {
        int take = static_cast<int>(length < Chunk ? length : Chunk);
        int size = WideCharToMultiByte(CP_UTF8, 0, text, take, bytes, MostBytes, nullptr, nullptr);
        if (size <= 0 ||
            std::fwrite(bytes, 1, static_cast<size_t>(size), file) != static_cast<size_t>(size))
            return EOF;
        text += take;
        length -= static_cast<size_t>(take);
    }
    return 0;
}
