// Replacing a file's text in one step: the temporary file's name, the text written whole in
// text mode, and the old file left alone when the replacement cannot be made.
#include <filesystem>
#include <string>

#include "config/file_replacing.h"
#include "state/viewer_state.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace
{

// Files in a folder other than the given one.
int filesOtherThan(const fs::path& folder, const fs::path& kept)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path() != kept ? 1 : 0;
    return count;
}

} // namespace

TEST(FileReplacing, TemporaryPathLiesBesideTheFile)
{
    struct Case {
        const wchar_t* path;
        uint32_t processId;
        size_t capacity;
        bool fits;
        const wchar_t* temporary;
    };
    const Case cases[] = {
        {L"data/config.txt", 4711, 64, true, L"data/config.txt.4711.tmp"},
        {L"c", 0, 64, true, L"c.0.tmp"},
        {L"c", 4294967295u, 64, true, L"c.4294967295.tmp"},
        {L"config.txt", 12, 22, true, L"config.txt.12.tmp"},
        {L"config.txt", 123, 18, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temporary);
        wchar_t target[64] = {};
        EXPECT_EQ(temporaryPathFor(target, c.capacity, c.path, c.processId), c.fits);
        if (c.fits) {
            EXPECT_EQ(std::wstring(target), c.temporary);
        }
    }
}

TEST(FileReplacing, TheNewTextReplacesTheOldWholeAndNoTemporaryStays)
{
    TempFolder temp;
    const fs::path file = temp.write("config.txt", "old text, longer than the new one\r\n");
    ASSERT_TRUE(replaceFileText(file.wstring().c_str(), "4096\n12\nend", ""));
    EXPECT_EQ(TempFolder::read(file), "4096\r\n12\r\nend");
    EXPECT_EQ(filesOtherThan(temp.path(), file), 0);

    const fs::path created = temp.path() / "new.txt";
    ASSERT_TRUE(replaceFileText(created.wstring().c_str(), "a\n", ""));
    EXPECT_EQ(TempFolder::read(created), "a\r\n");

    // The tail is written as it stands: its LFs get no CR.
    ASSERT_TRUE(replaceFileText(created.wstring().c_str(), "a\nb", "\nc=1\n"));
    EXPECT_EQ(TempFolder::read(created), "a\r\nb\nc=1\n");
    EXPECT_EQ(filesOtherThan(temp.path(), file), 1);
}

// A target that cannot be replaced (a folder) or a folder that does not exist: the call
// fails, and nothing is left or changed.
TEST(FileReplacing, AReplacementThatCannotBeMadeChangesNothing)
{
    TempFolder temp;
    const fs::path folder = temp.path() / "config.txt";
    fs::create_directory(folder);
    EXPECT_FALSE(replaceFileText(folder.wstring().c_str(), "text\n", ""));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(filesOtherThan(temp.path(), folder), 0) << "the temporary file is removed";

    const fs::path missing = temp.path() / "missing" / "config.txt";
    EXPECT_FALSE(replaceFileText(missing.wstring().c_str(), "text\n", ""));
    EXPECT_FALSE(fs::exists(missing));
}
