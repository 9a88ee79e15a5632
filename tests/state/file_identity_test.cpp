// File identity from the file system's status answers: the same file under other names, a
// different file under the same name, and names that denote nothing.
#include "state/file_identity.h"

#include <cstdio>
#include <filesystem>

#include "state/text.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace
{

// The temporary wide string lives until the call has returned, so the pointer is valid for as long
// as identityOfPath runs.
FileIdentity ofPath(const fs::path& path)
{
    return identityOfPath(path.wstring().c_str());
}

// Returns null if the file cannot be opened, so callers assert on the result first. The caller
// owns the handle and must close it.
FILE* openForReading(const fs::path& path)
{
    FILE* file = nullptr;
    _wfopen_s(&file, path.wstring().c_str(), L"rb");
    return file;
}

// Fills the status structure by hand, so index and size can pass 32 bits without a huge file. The
// high half counts in units of 2^32: 2 and 5 join to 0x200000005, and 1 and 0x10 to 0x100000010.
TEST(FileIdentity, AStatusAnswerJoinsTheHalvesOfIndexAndSize)
{
    BY_HANDLE_FILE_INFORMATION information{};
    information.dwVolumeSerialNumber = 0x1234;
    information.nFileIndexHigh = 2;
    information.nFileIndexLow = 5;
    information.nFileSizeHigh = 1;
    information.nFileSizeLow = 0x10;
    const FileIdentity identity = identityFromInformation(information);
    EXPECT_TRUE(identity.known);
    EXPECT_EQ(identity.volume, 0x1234u);
    EXPECT_EQ(identity.index, 0x200000005ull);
    EXPECT_EQ(identity.size, 0x100000010ull);
}

// The fields are known, volume, index and size, in that order. Two unknown identities have equal
// fields and still must not be the same file; otherwise any two missing paths would pass for one
// file.
TEST(FileIdentity, SameFileNeedsBothKnownAndEqualVolumeAndIndex)
{
    const FileIdentity a{true, 1, 10, 100};
    EXPECT_TRUE(sameFile(a, FileIdentity{true, 1, 10, 999})) << "the size does not count";
    EXPECT_FALSE(sameFile(a, FileIdentity{true, 2, 10, 100}));
    EXPECT_FALSE(sameFile(a, FileIdentity{true, 1, 11, 100}));
    EXPECT_FALSE(sameFile(FileIdentity{}, FileIdentity{}));
}

TEST(FileIdentity, AnOpenFileAndItsPathAreOneFileWithItsSize)
{
    TempFolder temp;
    const fs::path log = temp.write("app.log", "twelve bytes");
    FILE* file = openForReading(log);
    ASSERT_NE(file, nullptr);
    const FileIdentity held = identityOfOpenFile(file);
    EXPECT_TRUE(held.known);
    EXPECT_EQ(held.size, 12u);
    EXPECT_TRUE(sameFile(held, ofPath(log)));
    // The other file has the same content and size, so only the identity can tell the two apart.
    EXPECT_FALSE(sameFile(held, ofPath(temp.write("other.log", "twelve bytes"))));
    std::fclose(file);
}

// A hard link is a second name for one file on the same volume, so both paths must report the same
// volume and index.
TEST(FileIdentity, AHardLinkIsTheSameFile)
{
    TempFolder temp;
    const fs::path log = temp.write("app.log", "x\n");
    fs::create_hard_link(log, temp.path() / "Tavrune.txt");
    EXPECT_TRUE(sameFile(ofPath(log), ofPath(temp.path() / "Tavrune.txt")));
}

TEST(FileIdentity, ARenamedOpenFileKeepsItsIdentityAndLeavesThePath)
{
    TempFolder temp;
    const fs::path log = temp.write("app.log", "old\n");
    FILE* file = openForReading(log);
    ASSERT_NE(file, nullptr);
    const FileIdentity before = identityOfOpenFile(file);
    // The identity is a plain value that outlives the handle. Closing comes before the rename
    // because Windows refuses to rename a file that is open without sharing for deletion.
    std::fclose(file);
    fs::rename(log, temp.path() / "app.log.1");
    // The old file still exists under its new name while this one is created, so the new file
    // cannot be given the old one's index.
    temp.write("app.log", "new content\n");
    EXPECT_TRUE(sameFile(before, ofPath(temp.path() / "app.log.1")));
    EXPECT_FALSE(sameFile(before, ofPath(log)));
}

// A missing path, an empty name and a null handle must all give an unknown identity, which
// sameFile never takes as equal to another.
TEST(FileIdentity, NamesThatDenoteNoFileAreUnknown)
{
    TempFolder temp;
    EXPECT_FALSE(ofPath(temp.path() / "missing.log").known);
    EXPECT_FALSE(identityOfPath(L"").known);
    EXPECT_FALSE(identityOfOpenFile(nullptr).known);
}

// Windows drops a trailing dot or blank from a name, so these denote the file without them;
// elsewhere they are names of their own, which do not exist here.
TEST(FileIdentity, ATrailingDotOrBlankIsTheSameFileWhereThePlatformDropsIt)
{
    TempFolder temp;
    const fs::path log = temp.write("Tavrune.txt", "x\n");
    // The backslash as separator stands for Windows here, so one expectation serves both kinds of
    // platform.
    const bool dropped = PathSeparator == L'\\';
    for (const wchar_t* suffix : {L".", L" "}) {
        SCOPED_TRACE(suffix[0] == L'.' ? "dot" : "blank");
        const std::wstring name = log.wstring() + suffix;
        // Where the suffix is dropped, both names reach the same file. Elsewhere the longer name
        // denotes no file, its identity is unknown and sameFile returns false.
        EXPECT_EQ(sameFile(ofPath(log), identityOfPath(name.c_str())), dropped);
    }
}

} // namespace
