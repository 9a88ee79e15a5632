// ReadDirectoryChangesW over inotify: the records a write, a rename, a creation and a removal
// in the watched folder give, an overflowing buffer, a closed handle, the alertable wait that
// runs the routine, fed notices, and a refused watch.
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix/backend.h"
#include "platform/posix/layer_api.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace
{

using Notice = std::pair<DWORD, std::wstring>;

// What the routine saw in its last run. Tests that expect a second completion, or none, reset it
// first, or the old values would pass for new ones.
struct Completion {
    bool ran = false;
    DWORD error = 0;
    std::vector<Notice> notices;
};

// These are globals because the completion routine is a plain function and reads the buffer
// directly. The buffer and the OVERLAPPED must also stay valid for as long as a read is pending.
Completion completion;
// The records start with DWORD fields, so the buffer needs their alignment.
alignas(DWORD) BYTE buffer[1024];
OVERLAPPED overlapped;

// Walks the chain of records in the buffer. With 0 bytes, as after an overflow, the loop does not
// run and the notices stay empty.
void CALLBACK collect(DWORD error, DWORD bytes, LPOVERLAPPED)
{
    completion.ran = true;
    completion.error = error;
    constexpr size_t nameAt = offsetof(FILE_NOTIFY_INFORMATION, FileName);
    for (size_t at = 0; at < bytes;) {
        FILE_NOTIFY_INFORMATION record{};
        // Only the fixed part before the name is copied, since a record with a short name may end
        // before the full size of the struct.
        std::memcpy(&record, buffer + at, nameAt);
        // FileNameLength is in bytes and the name has no terminator: "app.log" is 28 bytes with a
        // 4-byte wchar_t, so 7 units.
        std::wstring name(record.FileNameLength / sizeof(wchar_t), L'\0');
        std::memcpy(name.data(), buffer + at + nameAt, record.FileNameLength);
        completion.notices.emplace_back(record.Action, name);
        // A zero offset marks the last record; adding it would read the same record for ever.
        if (record.NextEntryOffset == 0)
            break;
        at += record.NextEntryOffset;
    }
}

class FolderWatches : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The layer is reset and kernel notices are switched on before the folder is opened, so
        // the handle is made in that mode.
        resetWindowLayer();
        useKernelChangeNotices(true);
        completion = Completion{};
        folder =
            CreateFileW(temp.path().wstring().c_str(), FILE_LIST_DIRECTORY,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        ASSERT_NE(folder, INVALID_HANDLE_VALUE);
    }
    void TearDown() override
    {
        // A test that closes the folder itself must store INVALID_HANDLE_VALUE or a new handle in
        // the field, or the old one would be closed twice here.
        if (folder != INVALID_HANDLE_VALUE)
            CloseHandle(folder);
        useKernelChangeNotices(false);
        resetWindowLayer();
    }

    // Starts one read that collect will finish; false means the read was refused. It must be
    // called again after each completion, as a read reports only once.
    bool ask(DWORD length = sizeof buffer)
    {
        return ReadDirectoryChangesW(folder, buffer, length, FALSE,
                                     FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                         FILE_NOTIFY_CHANGE_LAST_WRITE,
                                     nullptr, &overlapped, collect) != FALSE;
    }

    void append(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is closed at the end of the statement, so the write and the close
        // have both happened when this returns. A missing file is created.
        std::ofstream(temp.path() / name, std::ios::binary | std::ios::app) << bytes;
    }

    TempFolder temp;
    HANDLE folder = INVALID_HANDLE_VALUE;
};

} // namespace

TEST_F(FolderWatches, AWriteIsAModifiedRecordOfTheEntry)
{
    // The file is made before the first read, so its creation cannot appear among the records.
    append("app.log", "one\n");
    ASSERT_TRUE(ask());
    EXPECT_FALSE(runFolderCompletions()) << "what came before the read is not reported";
    append("app.log", "two\n");
    EXPECT_TRUE(runFolderCompletions());
    ASSERT_TRUE(completion.ran);
    EXPECT_EQ(completion.error, 0u);
    ASSERT_FALSE(completion.notices.empty());
    // One append may give more than one record, so the test checks what each says and not how many
    // there are.
    for (const Notice& notice : completion.notices)
        EXPECT_EQ(notice, Notice(FILE_ACTION_MODIFIED, L"app.log"));
}

TEST_F(FolderWatches, RenamesCreationsAndRemovalsNameTheirEntries)
{
    append("app.log", "one\n");
    ASSERT_TRUE(ask());
    // Nothing runs the completions between the three changes, so a single read must deliver them
    // all, in the order they happened.
    fs::rename(temp.path() / "app.log", temp.path() / "app.log.1");
    temp.write("app.log", "");
    fs::remove(temp.path() / "app.log.1");
    ASSERT_TRUE(runFolderCompletions());
    const std::vector<Notice> expected = {
        {FILE_ACTION_RENAMED_OLD_NAME, L"app.log"},
        {FILE_ACTION_RENAMED_NEW_NAME, L"app.log.1"},
        {FILE_ACTION_ADDED, L"app.log"},
        {FILE_ACTION_MODIFIED, L"app.log"}, // the write's close
        {FILE_ACTION_REMOVED, L"app.log.1"},
    };
    EXPECT_EQ(completion.notices, expected);
}

TEST_F(FolderWatches, RecordsThatDoNotFitCompleteWithNoBytes)
{
    // The name below has 22 units, 88 bytes, far more than the few units this buffer can hold
    // after the fixed fields.
    ASSERT_TRUE(ask(sizeof(FILE_NOTIFY_INFORMATION) + 4 * sizeof(wchar_t)));
    append("a-rather-long-name.log", "x");
    ASSERT_TRUE(runFolderCompletions());
    // An overflow is not an error: success with 0 bytes tells the caller that changes were lost
    // and the folder has to be looked at again.
    EXPECT_EQ(completion.error, 0u);
    EXPECT_TRUE(completion.notices.empty());
}

TEST_F(FolderWatches, OneReadAtATimeAndEachCompletesOnce)
{
    ASSERT_TRUE(ask());
    EXPECT_FALSE(ask()) << "a second read while one is pending";
    append("app.log", "x");
    ASSERT_TRUE(runFolderCompletions());
    completion = Completion{};
    EXPECT_FALSE(runFolderCompletions());
    EXPECT_FALSE(completion.ran);
    // No read is pending at this moment. The watch set up by the first read stays in force, so the
    // change is kept for the next one.
    append("app.log", "y");
    ASSERT_TRUE(ask()) << "the next read";
    EXPECT_TRUE(runFolderCompletions()) << "a change between reads is not lost";
}

TEST_F(FolderWatches, AClosedFolderCompletesNothing)
{
    ASSERT_TRUE(ask());
    CloseHandle(folder);
    // Keeps TearDown from closing the handle a second time.
    folder = INVALID_HANDLE_VALUE;
    append("app.log", "x");
    EXPECT_FALSE(runFolderCompletions());
    EXPECT_FALSE(completion.ran);
}

TEST_F(FolderWatches, AnAlertableWaitRunsTheRoutineAndAPlainOneDoesNot)
{
    ASSERT_TRUE(ask());
    append("app.log", "x");
    // The timeout is 0, so neither call waits. The plain one must leave the finished read alone,
    // as the alertable one has to find it still there.
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0), WAIT_TIMEOUT);
    EXPECT_FALSE(completion.ran);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_ALERTABLE),
              WAIT_IO_COMPLETION);
    EXPECT_TRUE(completion.ran);
}

TEST_F(FolderWatches, WithoutKernelNoticesOnlyFedOnesCome)
{
    // The folder from SetUp was opened with kernel notices on, so it is closed and opened again
    // after the switch.
    CloseHandle(folder);
    useKernelChangeNotices(false);
    folder = CreateFileW(temp.path().wstring().c_str(), FILE_LIST_DIRECTORY, 0, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_TRUE(ask());
    append("app.log", "x");
    // The real write gives nothing in this mode, so the single record below can only be the fed
    // one.
    EXPECT_FALSE(runFolderCompletions());
    feedDirectoryChange(L"app.log", FILE_ACTION_MODIFIED);
    ASSERT_TRUE(runFolderCompletions());
    const std::vector<Notice> fed = {{FILE_ACTION_MODIFIED, L"app.log"}};
    EXPECT_EQ(completion.notices, fed);

    completion = Completion{};
    // The fed notice completed the previous read, so the overflow needs a new one to complete.
    ASSERT_TRUE(ask());
    feedDirectoryOverflow();
    ASSERT_TRUE(runFolderCompletions());
    EXPECT_TRUE(completion.ran);
    EXPECT_TRUE(completion.notices.empty()) << "an overflow has no records";
}

TEST_F(FolderWatches, ARefusedWatchFailsAndAFileIsNoFolder)
{
    CloseHandle(folder);
    refuseFolderWatches(true);
    // The handle is not checked: the refusal may show at the open or at the read, and the test
    // only requires that the read fails.
    folder = CreateFileW(temp.path().wstring().c_str(), FILE_LIST_DIRECTORY, 0, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    EXPECT_FALSE(ask());
    // Lifted before the next open, so that the failure there comes from the path being a file.
    refuseFolderWatches(false);
    const fs::path file = temp.write("app.log", "x");
    EXPECT_EQ(CreateFileW(file.wstring().c_str(), FILE_LIST_DIRECTORY, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS, nullptr),
              INVALID_HANDLE_VALUE);
}
