// The key table and the routing over it: the operations of each key and modifier, which keys
// end a find, the modifier flags, typed characters, and the export flash that any key-down
// ends before doing its own work.
#include <span>
#include <string>

#include "app/key_routing.h"
#include "app/key_table.h"
#include "app/main_window.h"
#include "display/row_drawing.h"
#include "document/help_toggle.h"
#include "paging/column_moves.h"
#include "paging/line_steps.h"
#include "paging/page_loader.h"
#include "paging/page_moves.h"
#include "search/export_flash.h"
#include "search/filter_view.h"
#include "search/whole_export.h"
#include "search/clipboard_text.h"
#include "search/find_keys.h"
#include "search/goto_prompt.h"
#include "document/follow.h"
#include "search/search_text.h"
#include "state/status_note.h"
#include "support/fixture.h"

namespace
{

// One expected row of the key table: the key with its modifiers, then what keyBindingOf must give
// for them. The test of unbound keys reads only the name, the key and the modifiers, so its
// remaining fields are fillers.
struct BindingCase {
    const char* name;
    WPARAM key;
    bool ctrl;
    bool shift;
    KeyOperation press;
    KeyOperation release;
    bool endsFind;
    bool endsLineJump;
};

} // namespace

TEST(KeyTable, EachKeyAndModifierHasItsOperationsAndSaysWhetherItEndsAFindOrALineJump)
{
    // Where both modifiers are down, the rows pin which one wins: Ctrl+Shift+Page Up acts as
    // Ctrl+Page Up, and Ctrl+Shift+V as Ctrl+V. Ctrl+Up pins the fallback to the key's plain
    // operation when no row names the modifier.
    const BindingCase cases[] = {
        {"Backspace", VK_BACK, false, false, eraseSearchChar, nullptr, true, false},
        {"Ctrl+Backspace", VK_BACK, true, false, clearSearchText, nullptr, true, false},
        {"F6", VK_F6, false, false, toggleAnyCase, nullptr, true, true},
        {"Ctrl+Enter", VK_RETURN, true, false, onWholeExportKey, nullptr, false, false},
        {"Enter", VK_RETURN, false, false, onEnterDown, onEnterUp, false, false},
        {"Esc", VK_ESCAPE, false, false, closeMainWindow, nullptr, true, true},
        {"Page Up", VK_PRIOR, false, false, viewPageUp, nullptr, true, true},
        {"Shift+Page Up", VK_PRIOR, false, true, viewPageUp, nullptr, true, true},
        {"Ctrl+Page Up", VK_PRIOR, true, false, viewGoToStart, nullptr, true, true},
        {"Ctrl before Shift", VK_PRIOR, true, true, viewGoToStart, nullptr, true, true},
        {"Page Down", VK_NEXT, false, false, viewPageDown, nullptr, true, true},
        {"Ctrl+Page Down", VK_NEXT, true, false, viewGoToEnd, nullptr, true, true},
        {"End", VK_END, false, false, scrollEnd, nullptr, true, true},
        {"Ctrl+End", VK_END, true, false, viewGoToEnd, nullptr, true, true},
        {"Home", VK_HOME, false, false, scrollHome, nullptr, true, true},
        {"Ctrl+Home", VK_HOME, true, false, viewGoToStart, nullptr, true, true},
        {"Left", VK_LEFT, false, false, scrollLeft, nullptr, true, true},
        {"Ctrl+Left", VK_LEFT, true, false, scrollPageLeft, nullptr, true, true},
        {"Ctrl+Right", VK_RIGHT, true, false, scrollPageRight, nullptr, true, true},
        {"Up", VK_UP, false, false, viewLineUp, nullptr, true, true},
        {"Ctrl+Up is still Up", VK_UP, true, false, viewLineUp, nullptr, true, true},
        {"Right", VK_RIGHT, false, false, scrollRight, nullptr, true, true},
        {"Down", VK_DOWN, false, false, viewLineDown, nullptr, true, true},
        {"F3", VK_F3, false, false, onFindKeyDown, onFindKeyUp, false, false},
        {"Shift+F3", VK_F3, false, true, onFindKeyDown, onFindKeyUp, false, false},
        {"F4", VK_F4, false, false, onFilterKeyDown, onFilterKeyUp, true, true},
        {"Shift+F4", VK_F4, false, true, onFilterKeyDown, onFilterKeyUp, true, true},
        {"F5", VK_F5, false, false, toggleFollow, releaseFollowKey, true, true},
        {"Ctrl+C", 'C', true, false, copyRowsToClipboard, nullptr, false, false},
        {"Ctrl+V", 'V', true, false, pasteClipboardText, nullptr, true, false},
        {"Ctrl+Shift+V pastes too", 'V', true, true, pasteClipboardText, nullptr, true, false},
        {"Ctrl+G", 'G', true, false, toggleGotoPrompt, nullptr, true, false},
    };
    for (const BindingCase& c : cases) {
        // Names the case in a failure message, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        const KeyBinding* binding = keyBindingOf(c.key, c.ctrl, c.shift);
        // An assertion rather than an expectation, because the lines below dereference the
        // binding. A missing row therefore ends the whole test, and the cases after it are not
        // tried.
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->press, c.press);
        EXPECT_EQ(binding->release, c.release);
        EXPECT_EQ(binding->endsFind, c.endsFind);
        EXPECT_EQ(binding->endsLineJump, c.endsLineJump);
    }
    // F1's release (the help key let go) is the routing's own; its press switches.
    EXPECT_EQ(keyBindingOf(VK_F1, false, false)->press, toggleHelp);
    EXPECT_TRUE(keyBindingOf(VK_F1, false, false)->endsFind);
    EXPECT_TRUE(keyBindingOf(VK_F1, false, false)->endsLineJump);
    // Shift+Insert pastes into the search text: it ends a find, not a jump to a line.
    EXPECT_TRUE(keyBindingOf(VK_INSERT, false, true)->endsFind);
    // The two flags are independent: a paste changes the search text, which makes a running find
    // stale, while a jump to a line does not depend on that text.
    EXPECT_FALSE(keyBindingOf(VK_INSERT, false, true)->endsLineJump);
}

TEST(KeyTable, KeysWithoutARowForTheirModifiersDoNothing)
{
    // Covers the ways a lookup can come back empty: a key bound only with Ctrl, pressed without it
    // or with Shift instead; a key with no row at all; and a code far above the virtual keys,
    // which must give null even with both modifiers down.
    const BindingCase cases[] = {
        {"a letter types through its character", 'V', false, false, nullptr, nullptr, false, false},
        {"Shift+C", 'C', false, true, nullptr, nullptr, false, false},
        {"Tab", VK_TAB, false, false, nullptr, nullptr, false, false},
        {"Delete", VK_DELETE, false, false, nullptr, nullptr, false, false},
        {"F2", VK_F1 + 1, false, false, nullptr, nullptr, false, false},
        {"a key code past the table", 0x1234, true, true, nullptr, nullptr, false, false},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyBindingOf(c.key, c.ctrl, c.shift), nullptr);
    }
}

// Rows are tried in order: a Ctrl or Shift row after the key's Any row would never apply.
TEST(KeyTable, AKeysModifierRowsComeBeforeItsAnyRow)
{
    // Compares each pair of rows once, with i the earlier row, so the checks below are about what
    // an earlier row hides from a later one.
    const std::span<const KeyBinding> bindings = keyBindings();
    for (size_t i = 0; i < bindings.size(); ++i)
        for (size_t j = i + 1; j < bindings.size(); ++j)
            if (bindings[i].key == bindings[j].key) {
                // A row may have no help name, so a placeholder stands in for the trace.
                SCOPED_TRACE(bindings[j].helpName != nullptr ? bindings[j].helpName : "?");
                // An Any row is allowed only as the last of its key's rows.
                EXPECT_NE(bindings[i].modifier, KeyModifier::Any);
                // Two rows with the same key and modifier would leave the second out of reach, as
                // the first always matches.
                EXPECT_NE(bindings[i].modifier, bindings[j].modifier);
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
    // Releasing one modifier must leave the other's flag alone.
    onKeyUp(VK_SHIFT);
    EXPECT_FALSE(input.shiftDown);
    EXPECT_TRUE(input.ctrlDown);
    onKeyDown(VK_SHIFT);
    // Both keys are still held here. Their releases would go to the window that takes the focus,
    // so without this reset the flags would stay set.
    onKillFocus();
    EXPECT_FALSE(input.shiftDown);
    EXPECT_FALSE(input.ctrlDown);

    // Set directly rather than by pressing F1, whose press operation would also switch the help
    // text.
    input.helpKeyDown = true;
    onKeyUp(VK_F1);
    EXPECT_FALSE(input.helpKeyDown);
}

TEST_F(KeyDispatch, AKeyDuringTheExportFlashEndsItAndStillActs)
{
    // The first line is 100 bytes and its LF, so the second line starts at offset 101, the page
    // start expected after one step down.
    showFile(temp.write("lines.txt", std::string(100, 'x') + "\nsecond\nthird\n"));
    viewer().layout.rowCount = 1;
    viewer().page.loadMode = LoadMode::Reload;
    loadPage();

    // The flash is switched on by hand, so no export has to run; the page start then shows that
    // the key was not swallowed by ending it.
    viewer().search.exportFlash = true;
    onKeyDown(VK_DOWN);
    EXPECT_FALSE(viewer().search.exportFlash);
    EXPECT_EQ(viewer().page.pageStart, 101u);

    viewer().search.exportFlash = true;
    // A typed letter arrives as two messages, the key-down and then the character. The flash must
    // be gone and the letter must still reach the search text.
    onKeyDown('E');
    onCharacter('e');
    EXPECT_FALSE(viewer().search.exportFlash);
    EXPECT_STREQ(viewer().search.searchText, "e");
}

TEST_F(KeyDispatch, CtrlWithALetterOrDigitNeverTypes)
{
    // The letters typed before and after Ctrl is held show that typing is only suspended: "ac"
    // holds both, and none of the three characters sent in between, the control code 0x16
    // included.
    onCharacter('a');
    onKeyDown(VK_CONTROL);
    onCharacter('b');
    onCharacter('1');
    onCharacter(0x16);
    onKeyUp(VK_CONTROL);
    onCharacter('c');
    EXPECT_STREQ(viewer().search.searchText, "ac");
}

TEST_F(KeyDispatch, ShiftInsertPastesAndItsReleaseLeavesTheCursorRow)
{
    showFile(temp.write("lines.txt", "first\nsecond\nthird\n"));
    viewer().layout.rowCount = 3;
    viewer().page.loadMode = LoadMode::Reload;
    loadPage();
    const int32_t cursor = viewer().layout.cursorRow;

    onKeyDown(VK_SHIFT);
    onKeyDown(VK_INSERT);
    // Shift is let go before Insert, so Insert's release arrives without a modifier and looks like
    // a plain one. Only the memory of the paste (insertPasted) keeps it from changing the cursor
    // row.
    onKeyUp(VK_SHIFT);
    onKeyUp(VK_INSERT);
    EXPECT_EQ(viewer().layout.cursorRow, cursor);

    // A plain Insert does change the row, which proves that the paste's memory was used up by its
    // own release and that the check above could have failed.
    onKeyDown(VK_INSERT);
    onKeyUp(VK_INSERT);
    EXPECT_NE(viewer().layout.cursorRow, cursor);

    // A release that went to another window leaves no paste pending.
    onKeyDown(VK_SHIFT);
    onKeyDown(VK_INSERT);
    // Insert's release never arrives after this paste, so the focus loss has to clear the pending
    // paste.
    onKillFocus();
    onKeyDown(VK_INSERT);
    onKeyUp(VK_INSERT);
    // The row differed from `cursor` before this plain Insert, and its release switches it back.
    // Had the paste stayed pending, the release would have been ignored and the row would still
    // differ.
    EXPECT_EQ(viewer().layout.cursorRow, cursor);
}

TEST_F(KeyDispatch, AnyKeyDownEndsTheStatusNoteAndStillActs)
{
    showFile(temp.write("lines.txt", "first\nsecond\nthird\n"));
    viewer().layout.rowCount = 1;
    viewer().page.loadMode = LoadMode::Reload;
    loadPage();

    showStatusNote("not found");
    // A modifier pressed alone counts as a key-down too, so it already clears the note.
    onKeyDown(VK_SHIFT);
    EXPECT_STREQ(statusNote(), "");

    showStatusNote("not found");
    onKeyDown(VK_DOWN);
    EXPECT_STREQ(statusNote(), "");
    // "first" and its LF take 6 bytes, so the step down lands on offset 6: the key did its own
    // work as well as ending the note.
    EXPECT_EQ(viewer().page.pageStart, 6u);
}
