// Key routing: the command of each key-down and key-up, the modifier flags, and the export
// flash that any key-down ends before doing its own work.
#include <cctype>
#include <string>

#include "app/key_routing.h"
#include "app/main_window.h"
#include "display/row_drawing.h"
#include "document/help_toggle.h"
#include "paging/column_moves.h"
#include "paging/line_steps.h"
#include "paging/page_loader.h"
#include "paging/page_moves.h"
#include "search/export_flash.h"
#include "search/key_map.h"
#include "search/search_text.h"
#include "state/status_note.h"
#include "support/fixture.h"

namespace
{

struct RouteCase {
    const char* name;
    WPARAM key;
    bool ctrlDown;
    KeyOperation expected;
};

} // namespace

TEST(KeyRouting, KeyDownCommands)
{
    const RouteCase cases[] = {
        {"Backspace", VK_BACK, false, eraseSearchChar},
        {"Enter", VK_RETURN, false, onEnterDown},
        {"Esc", VK_ESCAPE, false, closeMainWindow},
        {"Page Up", VK_PRIOR, false, pageUp},
        {"Ctrl+Page Up", VK_PRIOR, true, goToStart},
        {"Page Down", VK_NEXT, false, pageDown},
        {"Ctrl+Page Down", VK_NEXT, true, goToEnd},
        {"End", VK_END, false, scrollEnd},
        {"Ctrl+End", VK_END, true, goToEnd},
        {"Home", VK_HOME, false, scrollHome},
        {"Ctrl+Home", VK_HOME, true, goToStart},
        {"Left", VK_LEFT, false, scrollLeft},
        {"Ctrl+Left", VK_LEFT, true, scrollPageLeft},
        {"Ctrl+Right", VK_RIGHT, true, scrollPageRight},
        {"Up", VK_UP, false, lineUp},
        {"Ctrl+Up is still Up", VK_UP, true, lineUp},
        {"Right", VK_RIGHT, false, scrollRight},
        {"Down", VK_DOWN, false, lineDown},
        {"F1", VK_F1, false, toggleHelp},
        {"Insert acts on its release", VK_INSERT, false, nullptr},
        {"Tab", VK_TAB, false, nullptr},
        {"Delete", VK_DELETE, false, nullptr},
        {"F2", VK_F1 + 1, false, nullptr},
        {"a key code past the table", 0x1234, false, nullptr},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyDownOperation(c.key, c.ctrlDown), c.expected);
    }
}

TEST(KeyRouting, KeyUpCommands)
{
    const RouteCase cases[] = {
        {"Enter", VK_RETURN, false, onEnterUp},
        {"Insert", VK_INSERT, false, toggleCursorRow},
        {"Esc acts on its press", VK_ESCAPE, false, nullptr},
        {"Down", VK_DOWN, false, nullptr},
        {"Page Down", VK_NEXT, true, nullptr},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyUpOperation(c.key), c.expected);
    }
}

using KeyDispatch = ViewerTest;

TEST_F(KeyDispatch, ModifierFlagsFollowTheKeysAndFocus)
{
    InputState& input = viewer().input;
    onKeyDown(VK_SHIFT);
    onKeyDown(VK_CONTROL);
    EXPECT_TRUE(input.shiftDown);
    EXPECT_TRUE(input.ctrlDown);
    onKeyUp(VK_SHIFT);
    EXPECT_FALSE(input.shiftDown);
    EXPECT_TRUE(input.ctrlDown);
    onKeyDown(VK_SHIFT);
    onKillFocus();
    EXPECT_FALSE(input.shiftDown);
    EXPECT_FALSE(input.ctrlDown);

    input.helpKeyDown = true;
    onKeyUp(VK_F1);
    EXPECT_FALSE(input.helpKeyDown);
}

TEST_F(KeyDispatch, AKeyDuringTheExportFlashEndsItAndStillActs)
{
    showFile(temp.write("lines.txt", std::string(100, 'x') + "\nsecond\nthird\n"));
    viewer().layout.rowCount = 1;
    viewer().page.loadMode = LoadMode::Reload;
    loadPage();
    buildKeyMap();

    viewer().search.exportFlash = true;
    onKeyDown(VK_DOWN);
    EXPECT_FALSE(viewer().search.exportFlash);
    EXPECT_EQ(viewer().page.pageStart, 101u);

    viewer().search.exportFlash = true;
    onKeyDown('E');
    EXPECT_FALSE(viewer().search.exportFlash);
    ASSERT_EQ(std::string(viewer().search.searchText).size(), 1u);
    EXPECT_EQ(std::tolower(viewer().search.searchText[0]), 'e');
}

TEST_F(KeyDispatch, AnyKeyDownEndsTheStatusNoteAndStillActs)
{
    showFile(temp.write("lines.txt", "first\nsecond\nthird\n"));
    viewer().layout.rowCount = 1;
    viewer().page.loadMode = LoadMode::Reload;
    loadPage();

    showStatusNote("not found");
    onKeyDown(VK_SHIFT);
    EXPECT_STREQ(statusNote(), "");

    showStatusNote("not found");
    onKeyDown(VK_DOWN);
    EXPECT_STREQ(statusNote(), "");
    EXPECT_EQ(viewer().page.pageStart, 6u);
}
