// Any-case matching and the search text's editing keys, driven as a user would: F6 switches the
// mode (the status bar shows its mark), Enter then exports every row holding the word in any
// case, and Ctrl+Backspace clears the whole text.
#include <string>

#include "display/status_bar.h"
#include "display/status_marks.h"
#include "scenario/scenario_support.h"
#include "search/search_text.h"

namespace
{

class AnyCaseScenario : public ScenarioTest
{
};

const char* const CaseLines = "one error here\n"
                              "Error: two\n"
                              "no match: eror\n"
                              "THREE ERROR\n"
                              "erRor four\n";

} // namespace

TEST_F(AnyCaseScenario, F6AndEnterExportTheRowsHoldingTheWordInAnyCase)
{
    ASSERT_TRUE(startOn(temp.write("cases.log", CaseLines)));
    type("error");
    press(VK_RETURN);
    std::string exported = TempFolder::read(temp.path() / "Tavrune.txt");
    EXPECT_NE(exported.find("\r\n\r\none error here\r\n"), std::string::npos) << exported;
    EXPECT_EQ(exported.find("THREE ERROR"), std::string::npos) << "exact before F6";

    press(VK_F6);
    EXPECT_TRUE(viewer().search.anyCase);
    press(VK_RETURN);
    exported = TempFolder::read(temp.path() / "Tavrune.txt");
    EXPECT_NE(exported.find("\r\none error here\r\nError: two\r\nTHREE ERROR\r\nerRor four\r\n"),
              std::string::npos)
        << exported;
    EXPECT_EQ(exported.find("eror"), std::string::npos);

    press(VK_F6);
    EXPECT_FALSE(viewer().search.anyCase) << "F6 switches back";
}

TEST_F(AnyCaseScenario, TheStatusBarShowsTheMarkWhileAnyCaseIsOn)
{
    ASSERT_TRUE(startOn(temp.write("cases.log", CaseLines)));
    // The marks start at column 18 of the status line: x = 4 + 180; the line-number mark
    // stands there while no mode's mark does, and after them while one does.
    const auto marks = [] {
        char line[StatusLineLength + 1];
        statusLine(verticalPercent(), horizontalPercent(), line);
        return std::string(line + StatusMarkColumn, 8);
    };
    const int before = markPixels();
    press(VK_F6);
    EXPECT_EQ(marks(), AnyCaseMark);
    EXPECT_NE(markPixels(), before) << "the any case mark is drawn";
    press(VK_F6);
    EXPECT_NE(marks(), AnyCaseMark);
    EXPECT_EQ(markPixels(), before) << "the mark goes with any case";
}

TEST_F(AnyCaseScenario, CtrlBackspaceClearsTheWholeText)
{
    ASSERT_TRUE(startOn(temp.write("cases.log", CaseLines)));
    type("error");
    pressWith(VK_CONTROL, VK_BACK);
    EXPECT_STREQ(viewer().search.searchText, "");
    type("ab");
    press(VK_BACK);
    EXPECT_STREQ(viewer().search.searchText, "a") << "Backspace alone still takes one";
}

TEST_F(AnyCaseScenario, ACharacterBeyondWindows1252FindsNothingAndSaysSo)
{
    ASSERT_TRUE(startOn(temp.write("cases.log", CaseLines + std::string("caf\xE9\n"))));
    ASSERT_EQ(viewer().document.encoding, TextEncoding::Windows1252);
    ASSERT_TRUE(appendSearchCharacter(U'\u0416'));
    press(VK_F3);
    EXPECT_STREQ(statusNote(), "not found: a character is not in Windows-1252");
}

// A text too long for the status bar starts right after the size note's place, at column 17
// (x = 174), with the sign that its start is cut off; a short one stays centred, clear of it.
TEST_F(AnyCaseScenario, ALongTextShowsItsEndAfterTheCutSign)
{
    ASSERT_TRUE(startOn(temp.write("cases.log", CaseLines)));
    type("error");
    EXPECT_FALSE(statusInk(174, 184));
    for (int k = 0; k < 20; ++k)
        type("error");
    EXPECT_TRUE(statusInk(174, 184));
    EXPECT_EQ(std::string(viewer().search.searchText).size(), 105u) << "all of it is kept";
}
