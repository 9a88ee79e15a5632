// The kernel file handles of the POSIX layer: CreateFileW never blocks and never locks out,
// the status query answers for files and folders only, the runtime descriptors and streams
// built over a handle, and writes that refuse another user's symbolic link.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/layer_api.h"
#include "platform/win32.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace
{

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens only what exists and shares everything. The caller owns the handle and must compare it
// with INVALID_HANDLE_VALUE, not with null.
HANDLE openFor(const fs::path& path, DWORD access, DWORD flags = FILE_ATTRIBUTE_NORMAL)
{
    return CreateFileW(path.wstring().c_str(), access, ShareAll, nullptr, OPEN_EXISTING, flags,
                       nullptr);
}

TEST(FileHandles, AStreamOverASharedHandleReadsWhileTheFileIsRenamedAndDeleted)
{
    TempFolder temp;
    const fs::path log = temp.write("app.log", "first line\n");
    HANDLE handle = openFor(log, GENERIC_READ);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // Ownership moves along here: the descriptor takes over the handle, and the stream then takes
    // over the descriptor. Only fclose may end them; a CloseHandle as well would close the same
    // thing twice.
    int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    ASSERT_NE(descriptor, -1);
    FILE* file = _fdopen(descriptor, "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(_get_osfhandle(_fileno(file)), reinterpret_cast<intptr_t>(handle));

    // Both steps happen before the first read, so the line below has to come from a file that no
    // longer has a name.
    fs::rename(log, temp.path() / "app.log.1");
    fs::remove(temp.path() / "app.log.1");
    char line[32] = {};
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_EQ(std::string(line), "first line\n");
    BY_HANDLE_FILE_INFORMATION information{};
    // The query goes through the handle because the path is gone by now. The size is that of
    // "first line\n", 10 characters and the line break.
    ASSERT_TRUE(GetFileInformationByHandle(handle, &information));
    EXPECT_EQ(information.nNumberOfLinks, 0u) << "deleted, still readable";
    EXPECT_EQ(information.nFileSizeLow, 11u);
    std::fclose(file);
    EXPECT_EQ(_get_osfhandle(descriptor), -1) << "closing the stream closed the handle";
}

TEST(FileHandles, AFifoOpensAtOnceButHasNoStatusAnswer)
{
    TempFolder temp;
    const fs::path fifo = temp.path() / "pipe";
    // A plain open of a FIFO for reading waits until a writer comes, so a blocking open would hang
    // the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    HANDLE handle = openFor(fifo, GENERIC_READ);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << "no writer, yet the open returns";
    BY_HANDLE_FILE_INFORMATION information{};
    EXPECT_FALSE(GetFileInformationByHandle(handle, &information));
    char byte = 0;
    // The cast works because the handle's value is the kernel descriptor itself. With no writer a
    // read gives 0 or an error, and either is accepted; only a wait or a byte would be wrong.
    EXPECT_LE(::read(static_cast<int>(reinterpret_cast<intptr_t>(handle)), &byte, 1), 0)
        << "a read does not wait either";
    EXPECT_TRUE(CloseHandle(handle));
}

TEST(FileHandles, AFolderOpensOnlyWithBackupSemantics)
{
    TempFolder temp;
    EXPECT_EQ(openFor(temp.path(), GENERIC_READ), INVALID_HANDLE_VALUE);
    // Access 0 is enough, as the handle is used only to ask for the status.
    HANDLE handle = openFor(temp.path(), 0, FILE_FLAG_BACKUP_SEMANTICS);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION information{};
    ASSERT_TRUE(GetFileInformationByHandle(handle, &information));
    EXPECT_EQ(information.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(handle);
}

TEST(FileHandles, MissingNamesAndOtherDispositionsFail)
{
    TempFolder temp;
    EXPECT_EQ(openFor(temp.path() / "missing", GENERIC_READ), INVALID_HANDLE_VALUE);
    const fs::path log = temp.write("app.log", "x");
    // The file exists, so this refusal cannot come from a missing name as the one above does.
    EXPECT_EQ(CreateFileW(log.wstring().c_str(), GENERIC_READ, ShareAll, nullptr, 2, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

// Root can hand a link to another user; anyone else cannot make one that is not their own.
TEST(ForeignLinks, AWriteNeverGoesThroughAnotherUsersLink)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    TempFolder temp;
    const fs::path target = temp.write("root-only.txt", "kept\n");
    const fs::path link = temp.path() / "Tavrune.txt";
    fs::create_symlink(target, link);
    // lchown changes the owner of the link itself; chown would follow it and change the target.
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    FILE* file = nullptr;
    // Append mode would create or extend the target, so the link's owner must be checked before
    // anything is written. The error is the return value, and the stream stays null.
    EXPECT_EQ(_wfopen_s(&file, link.wstring().c_str(), L"a"), EACCES);
    EXPECT_EQ(file, nullptr);
    // The target belongs to the user running the test, so its own permissions would not have
    // stopped the write.
    EXPECT_EQ(TempFolder::read(target), "kept\n");

    ASSERT_EQ(_wfopen_s(&file, link.wstring().c_str(), L"rb"), 0) << "reading is not refused";
    std::fclose(file);
    // The link goes back to root, the user this test runs as, so the same append that was refused
    // above must now succeed. Nothing is written through it.
    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
    ASSERT_EQ(_wfopen_s(&file, link.wstring().c_str(), L"a"), 0) << "one's own link is followed";
    std::fclose(file);
}

} // namespace
