// An export that meets a full disk, played by a file-size limit at every byte of the export,
// for Enter and for Ctrl+Enter (every row of the file): the file keeps its length before the
// export (no torn header or row), the status bar says why, and nothing flashes; with room
// again, the next export is whole. A Ctrl+Enter cut short after a block of rows keeps the
// header and that block's whole rows, and says how many.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>

#include "app/entry.h"
#include "scenario/scenario_support.h"
#include "search/whole_export.h"
#include "state/status_note.h"

namespace fs = std::filesystem;

namespace
{

void pressEnter()
{
    headlessKeyPress(VK_RETURN);
    headlessPump();
}

// Ctrl+Enter, and the loop's slices until the export has ended.
void pressCtrlEnter()
{
    pressWith(VK_CONTROL, VK_RETURN);
    headlessKeyUp(VK_RETURN);
    runMessageLoop();
    ASSERT_FALSE(wholeExportRunning());
}

// Runs an export with writes past `limit` bytes of any file refused (as a full disk refuses
// them); the process ignores the signal such a write raises, as the program does.
void exportWithRoomFor(void (*exportKey)(), rlim_t limit)
{
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit cut = saved;
    cut.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &cut);
    exportKey();
    ::setrlimit(RLIMIT_FSIZE, &saved);
}

uintmax_t sizeOf(const fs::path& file)
{
    return fs::exists(file) ? fs::file_size(file) : 0;
}

// The note ends with the reason a refused write gives.
void expectReason(const std::string& note)
{
    const std::string reason = std::string(" (") + std::strerror(EFBIG) + ")";
    ASSERT_GE(note.size(), reason.size()) << note;
    EXPECT_EQ(note.substr(note.size() - reason.size()), reason);
}

struct ExportKey {
    const char* name;
    void (*press)();
};

const ExportKey ExportKeys[] = {{"Enter", pressEnter}, {"CtrlEnter", pressCtrlEnter}};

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

class ExportKeyFailure : public ExportFailureScenario, public testing::WithParamInterface<ExportKey>
{
};

// The first export writes a header and the rows, a later one a blank line and the rows: each
// is refused at every byte short of its whole length, and then written whole. Enter takes
// the page (every row: no search text), Ctrl+Enter every row of the file: the same three.
TEST_P(ExportKeyFailure, AnExportCutShortLeavesTheFileAsItWasAndSaysWhy)
{
    ASSERT_TRUE(startOn(temp.write("app.log", "first line\nsecond line\nthird line\n")));
    const fs::path exportFile = temp.path() / "Tavrune.txt";
    for (int exportNumber = 0; exportNumber < 2; ++exportNumber) {
        const uintmax_t before = sizeOf(exportFile);
        const std::string earlier = before > 0 ? TempFolder::read(exportFile) : "";
        uintmax_t room = before;
        for (; room < before + 200; ++room) {
            SCOPED_TRACE(testing::Message() << "export " << exportNumber << ", room for "
                                            << room - before << " bytes");
            exportWithRoomFor(GetParam().press, room);
            if (sizeOf(exportFile) > before)
                break;
            EXPECT_EQ(sizeOf(exportFile), before) << "cut back to its length before";
            EXPECT_EQ(before > 0 ? TempFolder::read(exportFile) : "", earlier);
            const std::string note = statusNote();
            EXPECT_EQ(note.rfind("export not written: ", 0), 0u) << note;
            expectReason(note);
            EXPECT_FALSE(viewer().search.exportFlash) << "no flash for rows not written";
        }
        // The export that fits: the earlier content, then the header or a blank line, and
        // the three rows, each line ending in CR LF.
        const std::string now = TempFolder::read(exportFile);
        const std::string rows = "first line\r\nsecond line\r\nthird line\r\n";
        ASSERT_GE(now.size(), earlier.size() + rows.size()) << now;
        EXPECT_EQ(now.substr(0, earlier.size()), earlier);
        EXPECT_EQ(now.substr(now.size() - rows.size()), rows);
        if (exportNumber == 0)
            EXPECT_EQ(now.rfind("app.log [", 0), 0u) << now;
        else
            EXPECT_EQ(now.substr(earlier.size()), "\r\n" + rows);
        EXPECT_GT(room, before + rows.size()) << "the refusals reached the last byte";
        EXPECT_STREQ(statusNote(), "3 rows appended to Tavrune.txt");
    }
}

INSTANTIATE_TEST_SUITE_P(BothKeys, ExportKeyFailure, testing::ValuesIn(ExportKeys),
                         [](const testing::TestParamInfo<ExportKey>& key) {
                             return std::string(key.param.name);
                         });

// 40000 rows "line NNNNN", 11 bytes each in the export's blocks of 256 KiB (262144 bytes):
// the first block holds 23831 rows (262141 bytes), 285972 bytes in the file with CR LF.
TEST_F(ExportFailureScenario, ACtrlEnterCutShortKeepsItsWholeBlocksAndSaysHowMany)
{
    std::string log;
    std::string firstBlock;
    for (int k = 0; k < 40000; ++k) {
        char line[16];
        std::snprintf(line, sizeof line, "line %05d", k);
        log += std::string(line) + "\n";
        if (k < 23831)
            firstBlock += std::string(line) + "\r\n";
    }
    ASSERT_EQ(firstBlock.size(), 285972u);
    ASSERT_TRUE(startOn(temp.write("big.log", log)));
    const fs::path exportFile = temp.path() / "Tavrune.txt";
    pressCtrlEnter();
    const std::string earlier = TempFolder::read(exportFile);
    ASSERT_EQ(earlier.substr(earlier.size() - 12), "line 39999\r\n");
    // A later export: a blank line, then the rows.
    const uintmax_t blockEnd = earlier.size() + 2 + firstBlock.size();
    for (const uintmax_t room : {blockEnd - 1, blockEnd, blockEnd + 1, blockEnd + 4000}) {
        SCOPED_TRACE(testing::Message() << "room for " << room << " bytes");
        exportWithRoomFor(pressCtrlEnter, room);
        const std::string note = statusNote();
        expectReason(note);
        EXPECT_FALSE(viewer().search.exportFlash);
        if (room < blockEnd) {
            EXPECT_EQ(TempFolder::read(exportFile), earlier) << "nothing kept";
            EXPECT_EQ(note.rfind("export not written: ", 0), 0u) << note;
            continue;
        }
        EXPECT_EQ(TempFolder::read(exportFile), earlier + "\r\n" + firstBlock)
            << "the blank line and the first block's whole rows";
        EXPECT_EQ(note.rfind("export failed after 23831 rows (", 0), 0u) << note;
        fs::resize_file(exportFile, earlier.size());
    }
    pressCtrlEnter();
    EXPECT_STREQ(statusNote(), "40000 rows appended to Tavrune.txt");
    EXPECT_EQ(TempFolder::read(exportFile),
              earlier + "\r\n" + earlier.substr(earlier.find("line 00000")));
}
