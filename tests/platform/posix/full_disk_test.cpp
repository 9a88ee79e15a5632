// A save that runs out of room at any byte: the file-size limit stands in for a disk that
// fills up (each write past it fails), so the failure is tried at every byte of the text.
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

#include "config/file_replacing.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace
{

// Lowers the file-size limit for its lifetime; writes past it fail instead of signalling.
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit lowered = saved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved{};
};

} // namespace

TEST(FullDisk, ASaveCutAtAnyByteLeavesTheOldFile)
{
    TempFolder temp;
    const std::string old = "4096\r\n510\r\n218\r\nold";
    const fs::path file = temp.write("config.txt", old);
    const std::string text = "8192\n100\n200\n0\n1\n123456\n7\n9876543210\n/logs/app.log\n";
    const size_t written = text.size() + 9; // each of the nine LFs reaches the file as CR LF
    for (size_t room = 0; room < written; ++room) {
        SCOPED_TRACE(room);
        bool replaced = true;
        {
            FileSizeLimit limit(room);
            replaced = replaceFileText(file.wstring().c_str(), text.c_str(), "");
        }
        EXPECT_FALSE(replaced);
        EXPECT_EQ(TempFolder::read(file), old);
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1)
            << "no temporary file is left";
    }
    FileSizeLimit limit(written);
    EXPECT_TRUE(replaceFileText(file.wstring().c_str(), text.c_str(), ""));
    EXPECT_EQ(TempFolder::read(file).size(), written);
}
