// The temporary files killed saves leave: which names are a save's, and which files the next
// save removes (a dead process's regular file) and keeps (this process's own, a folder, other
// names).
#include <filesystem>
#include <string>

#include "config/stale_temporaries.h"
#include "platform/win32.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

TEST(StaleTemporaries, TellsASavesTemporaryNameAndItsProcess)
{
    struct Case {
        const wchar_t* name;
        bool ofASave;
        uint32_t processId;
    };
    const Case cases[] = {
        {L"config.txt.1234.tmp", true, 1234},
        {L"config.txt.0.tmp", true, 0},
        {L"config.txt.4294967295.tmp", true, 4294967295u},
        {L"config.txt.4294967296.tmp", false, 0},
        {L"config.txt.00000000001.tmp", false, 0},
        {L"config.txt..tmp", false, 0},
        {L"config.txt.12x.tmp", false, 0},
        {L"config.txt.12.tmp.old", false, 0},
        {L"config.txt.12.tm", false, 0},
        {L"config.txt", false, 0},
        {L"config.tx.12.tmp", false, 0},
        {L"other.txt.12.tmp", false, 0},
        {L"xconfig.txt.12.tmp", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << fs::path(c.name).string());
        uint32_t processId = 77;
        EXPECT_EQ(temporaryOfProcess(c.name, L"config.txt", processId), c.ofASave);
        EXPECT_EQ(processId, c.ofASave ? c.processId : 77u);
    }
}

// An id no process has (Windows gives ids in multiples of 4, Linux up to 2^22) stands for a
// save that was killed.
TEST(StaleTemporaries, TheNextSaveRemovesOnlyADeadProcesssRegularFile)
{
    TempFolder temp;
    const std::wstring own = std::to_wstring(GetCurrentProcessId());
    const fs::path dead = temp.write("config.txt.4294967291.tmp", "1\n");
    const fs::path mine = temp.write("config.txt." + fs::path(own).string() + ".tmp", "2\n");
    const fs::path other = temp.write("config.txt.4294967291.old", "3\n");
    const fs::path otherTarget = temp.write("other.txt.4294967291.tmp", "4\n");
    const fs::path config = temp.write("config.txt", "5\n");
    const fs::path folder = temp.path() / "config.txt.4294967287.tmp";
    fs::create_directory(folder);
    removeStaleTemporaries(config.wstring().c_str());
    EXPECT_FALSE(fs::exists(dead)) << "a dead process's file goes";
    EXPECT_TRUE(fs::exists(mine)) << "this process's own stays";
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(otherTarget));
    EXPECT_TRUE(fs::exists(config));
    EXPECT_TRUE(fs::is_directory(folder)) << "a folder is no temporary file";
}
