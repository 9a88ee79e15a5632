// Notes that say what happened, until the next key: a path that does not open names itself
// and the reason, cut in its middle to the 42 columns a note has in the normal window, at the
// start and on a drop; the page is empty meanwhile.
#include <filesystem>
#include <string>

#include "scenario/scenario_support.h"
#include "state/status_note.h"

namespace fs = std::filesystem;

using NotesScenario = ScenarioTest;

TEST_F(NotesScenario, APathThatDoesNotOpenSaysWhy)
{
    const fs::path folder = temp.path() / "a folder";
    fs::create_directory(folder);
    ASSERT_TRUE(startOn(folder));
    EXPECT_EQ(std::string(statusNote()).rfind("cannot open ", 0), 0u) << statusNote();
    const std::string note = statusNote();
    EXPECT_EQ(note.substr(note.size() - 17), "r: it is a folder") << note;
    EXPECT_LE(note.size(), 42u);
    EXPECT_NE(note.find("..."), std::string::npos) << "the temporary folder's path is long";
    EXPECT_EQ(rowText(0), "");

    press(VK_DOWN);
    EXPECT_STREQ(statusNote(), "") << "the next key ends it";
    const std::wstring missing = (temp.path() / "gone.log").wstring();
    const wchar_t* paths[] = {missing.c_str()};
    ASSERT_TRUE(headlessDropFiles(paths, 1));
    headlessPump();
    const std::string dropped = statusNote();
    // 42 columns less "cannot open ", "..." and ": no such file" leave 13: 7 of the path's end.
    EXPECT_EQ(dropped.substr(dropped.size() - 24), "...one.log: no such file") << dropped;
    EXPECT_EQ(dropped.size(), 42u);
    EXPECT_TRUE(statusInk(cellLeft(47), cellLeft(89))) << "the note is drawn";
}
