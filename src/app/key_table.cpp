// The one key table and its lookup. Shift+Page Up, Shift+Page Down and Shift+F3 reach the
// same operations as without Shift, which look at shiftDown themselves. Insert acts on its
// release; Shift+Insert pastes on its press, and that press's release then does nothing.
#include "app/key_table.h"

#include <array>

#include "app/main_window.h"
#include "display/row_drawing.h"
#include "document/encoding_choice.h"
#include "document/follow.h"
#include "document/help_toggle.h"
#include "paging/column_moves.h"
#include "paging/line_steps.h"
#include "paging/page_moves.h"
#include "search/clipboard_text.h"
#include "search/export_flash.h"
#include "search/filter_view.h"
#include "search/find_keys.h"
#include "search/goto_prompt.h"
#include "search/search_text.h"
#include "search/whole_export.h"
#include "state/viewer_state.h"

namespace
{

void pressShift()
{
    // Setting the flag, not flipping it, keeps it right when a held Shift sends repeated
    // key-downs.
    viewer().input.shiftDown = true;
}

void pressCtrl()
{
    // This flag alone does not select a Ctrl row: the lookup gets its ctrl argument with Alt taken
    // into account.
    viewer().input.ctrlDown = true;
}

void releaseShift()
{
    viewer().input.shiftDown = false;
}

void releaseCtrl()
{
    viewer().input.ctrlDown = false;
}

// F1 has a single row, so its release comes here whatever modifiers are held by then.
void releaseHelpKey()
{
    viewer().input.helpKeyDown = false;
}

void pasteFromInsert()
{
    // Set whether or not the paste adds any text, so the release is used up either way. A held key
    // that repeats pastes again, but one release still clears the flag.
    viewer().input.insertPasted = true;
    pasteClipboardText();
}

// Insert's release shows or hides the cursor row, unless its press pasted (Shift may be
// let go before Insert).
void releaseInsert()
{
    // Both Insert rows name this function, so the flag, not the row found at release, tells
    // whether the press pasted.
    if (viewer().input.insertPasted) {
        // Cleared here so that the next plain Insert shows or hides the cursor row again.
        viewer().input.insertPasted = false;
        return;
    }
    toggleCursorRow();
}

using enum KeyModifier;

// The first matching row wins, so order decides when both modifiers are held: Ctrl+Shift+Page Up
// takes the Ctrl row and goes to the start. The size must equal the number of rows: a larger one
// would compile and add zeroed rows with key 0 and modifier Any.
constexpr std::array<KeyBinding, 37> Bindings{{
    {VK_BACK, Ctrl, clearSearchText, nullptr, true, false, "Ctrl+Backspace"},
    {VK_BACK, Any, eraseSearchChar, nullptr, true, false, "Backspace"},
    {VK_RETURN, Ctrl, onWholeExportKey, nullptr, false, false, "Ctrl+Enter"},
    {VK_RETURN, Any, onEnterDown, onEnterUp, false, false, "Enter"},
    {VK_SHIFT, Any, pressShift, releaseShift, false, false, nullptr},
    {VK_CONTROL, Any, pressCtrl, releaseCtrl, false, false, nullptr},
    {VK_ESCAPE, Any, closeMainWindow, nullptr, true, true, "Esc"},
    {VK_PRIOR, Ctrl, viewGoToStart, nullptr, true, true, "Ctrl+Page Up, Ctrl+Home"},
    {VK_PRIOR, Shift, viewPageUp, nullptr, true, true, "Shift+Page Up"},
    {VK_PRIOR, Any, viewPageUp, nullptr, true, true, "Page Down / Page Up"},
    {VK_NEXT, Ctrl, viewGoToEnd, nullptr, true, true, "Ctrl+Page Down, Ctrl+End"},
    {VK_NEXT, Shift, viewPageDown, nullptr, true, true, "Shift+Page Down"},
    {VK_NEXT, Any, viewPageDown, nullptr, true, true, "Page Down / Page Up"},
    {VK_END, Ctrl, viewGoToEnd, nullptr, true, true, "Ctrl+Page Down, Ctrl+End"},
    {VK_END, Any, scrollEnd, nullptr, true, true, "End"},
    {VK_HOME, Ctrl, viewGoToStart, nullptr, true, true, "Ctrl+Page Up, Ctrl+Home"},
    {VK_HOME, Any, scrollHome, nullptr, true, true, "Home"},
    {VK_LEFT, Ctrl, scrollPageLeft, nullptr, true, true, "Ctrl+Right / Ctrl+Left"},
    {VK_LEFT, Any, scrollLeft, nullptr, true, true, "Right / Left"},
    {VK_UP, Any, viewLineUp, nullptr, true, true, "Down / Up"},
    {VK_RIGHT, Ctrl, scrollPageRight, nullptr, true, true, "Ctrl+Right / Ctrl+Left"},
    {VK_RIGHT, Any, scrollRight, nullptr, true, true, "Right / Left"},
    {VK_DOWN, Any, viewLineDown, nullptr, true, true, "Down / Up"},
    {VK_INSERT, Shift, pasteFromInsert, releaseInsert, true, false, "Ctrl+V / Shift+Insert"},
    {VK_INSERT, Any, nullptr, releaseInsert, false, false, "Insert"},
    {'V', Ctrl, pasteClipboardText, nullptr, true, false, "Ctrl+V / Shift+Insert"},
    {'C', Ctrl, copyRowsToClipboard, nullptr, false, false, "Ctrl+C"},
    {VK_F1, Any, toggleHelp, releaseHelpKey, true, true, "F1"},
    {VK_F3, Shift, onFindKeyDown, onFindKeyUp, false, false, "Shift+F3"},
    {VK_F3, Any, onFindKeyDown, onFindKeyUp, false, false, "F3"},
    {VK_F4, Shift, onFilterKeyDown, onFilterKeyUp, true, true, "Shift+F4"},
    {VK_F4, Any, onFilterKeyDown, onFilterKeyUp, true, true, "F4"},
    {VK_F5, Any, toggleFollow, releaseFollowKey, true, true, "F5"},
    {VK_F6, Any, toggleAnyCase, nullptr, true, true, "F6"},
    {VK_F7, Any, toggleRegex, nullptr, true, true, "F7"},
    {VK_F8, Any, cycleEncoding, nullptr, true, true, "F8"},
    {'G', Ctrl, toggleGotoPrompt, nullptr, true, false, "Ctrl+G"},
}};

// Each modifier is tested alone, and the other one is ignored: Ctrl+Shift+V still satisfies the
// Ctrl row of V and pastes.
bool modifierHeld(KeyModifier modifier, bool ctrl, bool shift)
{
    switch (modifier) {
    case Ctrl:
        return ctrl;
    case Shift:
        return shift;
    case Any:
        return true;
    }
    // Reached only by a value outside the three enumerators; such a row never applies.
    return false;
}

} // namespace

std::span<const KeyBinding> keyBindings()
{
    // The array has static storage, so the span stays valid for the whole run.
    return Bindings;
}

// For Insert with both modifiers held, no Ctrl row exists, so the Shift row matches and pastes;
// with neither held, the Any row is found, whose press is null.
const KeyBinding* keyBindingOf(WPARAM key, bool ctrl, bool shift)
{
    // Iterating by reference makes the returned address point into the table, not at a loop copy
    // that would be gone on return.
    for (const KeyBinding& binding : Bindings)
        if (binding.key == key && modifierHeld(binding.modifier, ctrl, shift))
            return &binding;
    // V without Ctrl ends here, as its only row needs Ctrl; callers must test for null before
    // using the row.
    return nullptr;
}
