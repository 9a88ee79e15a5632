// The export never writes into the shown file, whatever name leads to it: Enter on a log
// opened through a hard link to the export file or renamed to it while shown, and an export
// file that is another user's symbolic link, driven through the headless backend.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "display/status_bar.h"
#include "scenario/scenario_support.h"
#include "state/status_note.h"

namespace fs = std::filesystem;

namespace
{

void pressEnter()
{
    headlessKeyPress(VK_RETURN);
    headlessPump();
}

} // namespace

using ExportTargetScenario = ScenarioTest;

TEST_F(ExportTargetScenario, EnterOnALogLinkedToTheExportFileWritesNothingAndSaysSo)
{
    const std::string text = "line one\nline two\n";
    const fs::path exportFile = temp.write("Tavrune.txt", text);
    const fs::path log = temp.path() / "today.log";
    fs::create_hard_link(exportFile, log);
    ASSERT_TRUE(startOn(log));
    pressEnter();
    EXPECT_EQ(TempFolder::read(log), text);
    EXPECT_FALSE(viewer().search.exportFlash) << "no flash for rows not written";
    EXPECT_EQ(std::string(statusNote()), "Tavrune.txt is shown");
    char line[StatusLineLength + 1];
    statusLine(100, 100, line);
    const int32_t column = statusNoteColumn(viewer().layout.columnCount);
    EXPECT_EQ(std::string(line).substr(static_cast<size_t>(column), 21), "Tavrune.txt is shown ")
        << "the whole note fits its place";
    headlessKeyPress(VK_DOWN);
    headlessPump();
    EXPECT_EQ(std::string(statusNote()), "") << "the note lasts until the next key";
}

// Only the open file itself still leads to the renamed log: its path names nothing now.
TEST_F(ExportTargetScenario, EnterOnALogRenamedToTheExportFileWritesNothing)
{
    const std::string text = "line one\nline two\n";
    const fs::path log = temp.write("today.log", text);
    ASSERT_TRUE(startOn(log));
    const fs::path exportFile = temp.path() / "Tavrune.txt";
    fs::rename(log, exportFile);
    pressEnter();
    EXPECT_EQ(TempFolder::read(exportFile), text);
    EXPECT_FALSE(viewer().search.exportFlash);
    EXPECT_EQ(std::string(statusNote()), "Tavrune.txt is shown");
}

TEST_F(ExportTargetScenario, AnotherUsersLinkAsTheExportFileIsNotWrittenThrough)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    const fs::path secret = temp.write("root-only.txt", "kept\n");
    fs::create_symlink(secret, temp.path() / "Tavrune.txt");
    ASSERT_EQ(::lchown((temp.path() / "Tavrune.txt").c_str(), 65534, 65534), 0);
    ASSERT_TRUE(startOn(temp.write("app.log", "a line\n")));
    pressEnter();
    EXPECT_EQ(TempFolder::read(secret), "kept\n");
    EXPECT_FALSE(viewer().search.exportHeaderWritten);
}
