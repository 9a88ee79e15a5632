// Files that are not regular, opened through the runtime layer: a FIFO with nobody at its
// other end, a socket and a device. No open waits; none is ever written.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/win32.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace
{

// A Unix socket bound at path, left in the file system when the descriptor closes.
void bindSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// Whether the mode opens the file; a stream that opens is closed again.
bool opens(const fs::path& path, const wchar_t* mode)
{
    FILE* file = nullptr;
    const errno_t error = _wfopen_s(&file, path.wstring().c_str(), mode);
    if (file != nullptr)
        std::fclose(file);
    return error == 0 && file != nullptr;
}

} // namespace

TEST(NonRegularOpens, OpenOnlyToReadAndNeverWait)
{
    TempFolder temp;
    const fs::path fifo = temp.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path socket = temp.path() / "s";
    bindSocket(socket);
    struct Case {
        const char* name;
        fs::path path;
        bool reads; // opens for "rb"
    };
    const Case cases[] = {
        {"FIFO", fifo, true},
        {"socket", socket, false}, // a socket cannot be opened by name at all
        {"device", "/dev/null", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(opens(c.path, L"rb"), c.reads);
        EXPECT_EQ(opens(c.path, L"r"), c.reads);
        for (const wchar_t* mode : {L"w", L"a", L"wb", L"r+"})
            EXPECT_FALSE(opens(c.path, mode)) << "written through mode " << fs::path(mode);
    }
    EXPECT_TRUE(fs::is_fifo(fifo)) << "still a FIFO";
}

// A FIFO with nothing written into it: reads end at once, and it has no size.
TEST(NonRegularOpens, AnEmptyFifoReadsNothingAndHasNoSize)
{
    TempFolder temp;
    const fs::path fifo = temp.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FILE* file = nullptr;
    ASSERT_EQ(_wfopen_s(&file, fifo.wstring().c_str(), L"rb"), 0);
    char line[16];
    EXPECT_EQ(fgets(line, sizeof line, file), nullptr);
    _fseeki64(file, 0, SEEK_END);
    EXPECT_EQ(_ftelli64(file), -1);
    std::fclose(file);
}
