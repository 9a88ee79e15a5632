// What the removal of stale temporaries rests on in the POSIX layer: a running process is
// seen as running, and a file another user owns, or a symbolic link named like a temporary
// file, is left where it is.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "config/stale_temporaries.h"
#include "platform/win32.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

// The test itself and its parent are processes sure to be running. A running one shows by an exit
// code of STILL_ACTIVE.
TEST(Ownership, AProcessThatRunsAndOneThatDoesNot)
{
    for (const pid_t id : {::getpid(), ::getppid()}) {
        HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
        ASSERT_NE(process, nullptr);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(process, &code));
        EXPECT_EQ(code, STILL_ACTIVE);
        CloseHandle(process);
    }
    // 2^32 - 5 does not fit a signed 32-bit process id, so no process can hold it.
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 4294967291u), nullptr);
}

// One removal meets three candidates, and each has a single ground to stay: a running process,
// being a link, or another owner.
TEST(Ownership, ARunningProcesssLinkAndAnotherUsersFileStay)
{
    TempFolder temp;
    const fs::path config = temp.write("config.txt", "5\n");
    // The process id stands between the name of the config file and .tmp, and here it is the
    // parent's.
    const fs::path running =
        temp.write("config.txt." + std::to_string(::getppid()) + ".tmp", "parent\n");
    const fs::path target = temp.write("kept.txt", "kept\n");
    // No process has this id, so only being a link protects the entry. The target is checked too,
    // since a removal that followed the link would take it.
    const fs::path link = temp.path() / "config.txt.4294967291.tmp";
    fs::create_symlink(target, link);
    const fs::path foreign = temp.write("config.txt.4294967287.tmp", "foreign\n");
    // Giving a file away needs root. Without it the file stays this user's, and the same call must
    // then remove it, so both outcomes are tested.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    }
    removeStaleTemporaries(config.wstring().c_str());
    EXPECT_TRUE(fs::exists(running)) << "its process runs";
    EXPECT_TRUE(fs::is_symlink(link)) << "a link is no temporary file";
    EXPECT_TRUE(fs::exists(target));
    if (root) {
        EXPECT_TRUE(fs::exists(foreign)) << "another user's file stays";
    } else {
        EXPECT_FALSE(fs::exists(foreign)) << "this user's file of a dead process goes";
    }
}

// The pattern needs both dots around the star, so a.tmp does not match, and b.1.tmp fails at its
// first letter.
TEST(Ownership, FindsTheNamesOfAPattern)
{
    TempFolder temp;
    temp.write("a.1.tmp", "");
    temp.write("a.22.tmp", "");
    temp.write("a.tmp", "");
    temp.write("b.1.tmp", "");
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = (temp.path() / "a.*.tmp").wstring();
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // FindFirstFileW has already filled in the first match, so the name is taken before the next
    // one is asked for.
    do
        names.emplace_back(found.cFileName);
    while (FindNextFileW(search, &found));
    EXPECT_TRUE(FindClose(search));
    // The search promises no order of names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.1.tmp", L"a.22.tmp"}));
    // A search without a match gives INVALID_HANDLE_VALUE, not null, and leaves nothing to close.
    EXPECT_EQ(FindFirstFileW((temp.path() / "c*").wstring().c_str(), &found), INVALID_HANDLE_VALUE);
}
