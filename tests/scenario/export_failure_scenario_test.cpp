// An export that meets a full disk, played by a file-size limit at every byte of the export:
// the file keeps its length before the export (no torn header or row), the status bar says
// why, and nothing flashes; with room again, the next export is whole.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>

#include "scenario/scenario_support.h"
#include "state/status_note.h"

namespace fs = std::filesystem;

namespace
{

// Presses Enter with writes past `limit` bytes of any file refused (as a full disk refuses
// them); the process ignores the signal such a write raises, as the program does.
void pressEnterWithRoomFor(rlim_t limit)
{
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit cut = saved;
    cut.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &cut);
    headlessKeyPress(VK_RETURN);
    headlessPump();
    ::setrlimit(RLIMIT_FSIZE, &saved);
}

uintmax_t sizeOf(const fs::path& file)
{
    return fs::exists(file) ? fs::file_size(file) : 0;
}

} // namespace

class ExportFailureScenario : public ScenarioTest
{
  protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        std::signal(SIGXFSZ, SIG_IGN);
    }
    void TearDown() override
    {
        std::signal(SIGXFSZ, SIG_DFL);
        ScenarioTest::TearDown();
    }
};

// The first export writes a header and the page, a later one a blank line and the page: each
// is refused at every byte short of its whole length, and then written whole.
TEST_F(ExportFailureScenario, AnExportCutShortLeavesTheFileAsItWasAndSaysWhy)
{
    ASSERT_TRUE(startOn(temp.write("app.log", "first line\nsecond line\nthird line\n")));
    const fs::path exportFile = temp.path() / "Tavrune.txt";
    const std::string reason = std::string(" (") + std::strerror(EFBIG) + ")";
    for (int exportNumber = 0; exportNumber < 2; ++exportNumber) {
        const uintmax_t before = sizeOf(exportFile);
        const std::string earlier = before > 0 ? TempFolder::read(exportFile) : "";
        uintmax_t room = before;
        for (; room < before + 200; ++room) {
            SCOPED_TRACE(testing::Message() << "export " << exportNumber << ", room for "
                                            << room - before << " bytes");
            pressEnterWithRoomFor(room);
            if (sizeOf(exportFile) > before)
                break;
            EXPECT_EQ(sizeOf(exportFile), before) << "cut back to its length before";
            EXPECT_EQ(before > 0 ? TempFolder::read(exportFile) : "", earlier);
            const std::string note = statusNote();
            EXPECT_EQ(note.rfind("export not written: ", 0), 0u) << note;
            ASSERT_GE(note.size(), reason.size());
            EXPECT_EQ(note.substr(note.size() - reason.size()), reason);
            EXPECT_FALSE(viewer().search.exportFlash) << "no flash for rows not written";
        }
        // The export that fits: the earlier content, then the header or a blank line, and
        // the three rows, each line ending in CR LF.
        const std::string now = TempFolder::read(exportFile);
        EXPECT_EQ(now.substr(0, earlier.size()), earlier);
        const std::string rows = "first line\r\nsecond line\r\nthird line\r\n";
        EXPECT_EQ(now.substr(now.size() - rows.size()), rows);
        if (exportNumber == 0)
            EXPECT_EQ(now.rfind("app.log [", 0), 0u) << now;
        else
            EXPECT_EQ(now.substr(earlier.size()), "\r\n" + rows);
        EXPECT_GT(room, before + rows.size()) << "the refusals reached the last byte";
        EXPECT_STREQ(statusNote(), "3 rows appended to Tavrune.txt");
    }
}
