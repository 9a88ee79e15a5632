// A FIFO where the viewer expects a file: as the log, as the configuration file and as the
// export file. Nothing waits for the FIFO's other end, and nothing is written into it.
#include <filesystem>
#include <sys/stat.h>

#include "scenario/scenario_support.h"

namespace fs = std::filesystem;

namespace
{

using FifoScenario = ScenarioTest;

} // namespace

// A log without a size is an empty page with the size note; no move leaves offset 0.
TEST_F(FifoScenario, AFifoAsTheLogIsAnEmptyPageWithTheSizeNote)
{
    const fs::path fifo = temp.path() / "app.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(startOn(fifo));
    EXPECT_NE(viewer().document.file, nullptr);
    EXPECT_TRUE(viewer().document.sizeUnknown);
    EXPECT_EQ(viewer().document.fileSize, 0u);
    for (int key : {VK_NEXT, VK_DOWN, VK_PRIOR})
        press(key);
    headlessKeyDown(VK_CONTROL);
    headlessKeyPress(VK_NEXT);
    headlessKeyUp(VK_CONTROL);
    headlessPump();
    EXPECT_EQ(viewer().page.pageStart, 0u);
    EXPECT_EQ(viewer().page.rowLength[0], 0) << "no row stands for a line";
    headlessKeyPress(VK_ESCAPE);
    EXPECT_TRUE(headlessPump().quit);
}

// A FIFO in place of the configuration file is one that cannot be read: the defaults stand.
TEST_F(FifoScenario, AFifoAsTheConfigurationFileGivesTheDefaults)
{
    ASSERT_EQ(::mkfifo(configFile().c_str(), 0600), 0);
    ASSERT_TRUE(startOn(temp.write("app.log", numberedLines(100, "line ", 4))));
    EXPECT_EQ(viewer().layout.cursorRow, -1);
    EXPECT_EQ(viewer().layout.lineLimit, DefaultLineLimit);
    EXPECT_EQ(rowText(0), "line 0000");
    headlessKeyPress(VK_ESCAPE);
    EXPECT_TRUE(headlessPump().quit);
}

// Enter with a FIFO named as the export file: the export fails at once and the FIFO stays.
TEST_F(FifoScenario, AFifoAsTheExportFileIsNotWritten)
{
    const fs::path fifo = temp.path() / "Tavrune.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(startOn(temp.write("app.log", numberedLines(100, "line ", 4))));
    press(VK_RETURN);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(viewer().search.exportHeaderWritten);
    headlessKeyPress(VK_ESCAPE);
    EXPECT_TRUE(headlessPump().quit);
}
