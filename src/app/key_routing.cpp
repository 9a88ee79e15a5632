// The key tables and the key-down and key-up routing. A key-down first ends the export
// flash, then goes to the Ctrl+G prompt while it is open, then to the search text when it is
// a character key without a command, else to its command. Key repeat arrives as further
// key-downs and repeats the command.
#include "app/key_routing.h"

#include <array>

#include "app/main_window.h"
#include "display/row_drawing.h"
#include "document/follow.h"
#include "document/help_toggle.h"
#include "paging/column_moves.h"
#include "paging/goto_moves.h"
#include "paging/line_steps.h"
#include "paging/page_moves.h"
#include "search/export_flash.h"
#include "search/find_keys.h"
#include "search/find_running.h"
#include "search/goto_prompt.h"
#include "search/key_map.h"
#include "search/search_text.h"
#include "state/redraw.h"
#include "state/status_note.h"
#include "state/viewer_state.h"

namespace
{

void pressShift()
{
    viewer().input.shiftDown = true;
}

void pressCtrl()
{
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

void releaseHelpKey()
{
    viewer().input.helpKeyDown = false;
}

// Shift+Page Up and Shift+Page Down reach pageUp and pageDown, which look at shiftDown.
constexpr std::array<KeyRoute, 25> keyDownRoutes{{
    {VK_BACK, KeyModifier::Ctrl, clearSearchText},
    {VK_BACK, KeyModifier::Any, eraseSearchChar},
    {VK_RETURN, KeyModifier::Any, onEnterDown},
    {VK_SHIFT, KeyModifier::Any, pressShift},
    {VK_CONTROL, KeyModifier::Any, pressCtrl},
    {VK_ESCAPE, KeyModifier::Any, closeMainWindow},
    {VK_PRIOR, KeyModifier::Ctrl, goToStart},
    {VK_PRIOR, KeyModifier::Any, pageUp},
    {VK_NEXT, KeyModifier::Ctrl, goToEnd},
    {VK_NEXT, KeyModifier::Any, pageDown},
    {VK_END, KeyModifier::Ctrl, goToEnd},
    {VK_END, KeyModifier::Any, scrollEnd},
    {VK_HOME, KeyModifier::Ctrl, goToStart},
    {VK_HOME, KeyModifier::Any, scrollHome},
    {VK_LEFT, KeyModifier::Ctrl, scrollPageLeft},
    {VK_LEFT, KeyModifier::Any, scrollLeft},
    {VK_UP, KeyModifier::Any, lineUp},
    {VK_RIGHT, KeyModifier::Ctrl, scrollPageRight},
    {VK_RIGHT, KeyModifier::Any, scrollRight},
    {VK_DOWN, KeyModifier::Any, lineDown},
    {VK_F1, KeyModifier::Any, toggleHelp},
    {VK_F3, KeyModifier::Any, onFindKeyDown},
    {VK_F5, KeyModifier::Any, toggleFollow},
    {VK_F6, KeyModifier::Any, toggleAnyCase},
    {'G', KeyModifier::Ctrl, toggleGotoPrompt},
}};

constexpr std::array<KeyRoute, 7> keyUpRoutes{{
    {VK_RETURN, KeyModifier::Any, onEnterUp},
    {VK_SHIFT, KeyModifier::Any, releaseShift},
    {VK_CONTROL, KeyModifier::Any, releaseCtrl},
    {VK_INSERT, KeyModifier::Any, toggleCursorRow},
    {VK_F1, KeyModifier::Any, releaseHelpKey},
    {VK_F3, KeyModifier::Any, onFindKeyUp},
    {VK_F5, KeyModifier::Any, releaseFollowKey},
}};

template <size_t Count>
KeyOperation findRoute(const std::array<KeyRoute, Count>& routes, WPARAM key, bool ctrlDown)
{
    for (const KeyRoute& route : routes)
        if (route.key == key && (route.modifier == KeyModifier::Any || ctrlDown))
            return route.operation;
    return nullptr;
}

void run(KeyOperation operation)
{
    if (operation != nullptr)
        operation();
}

} // namespace

KeyOperation keyDownOperation(WPARAM key, bool ctrlDown)
{
    return findRoute(keyDownRoutes, key, ctrlDown);
}

KeyOperation keyUpOperation(WPARAM key)
{
    return findRoute(keyUpRoutes, key, false);
}

void onKeyDown(WPARAM key)
{
    if (viewer().search.exportFlash)
        endExportFlash();
    if (clearStatusNote())
        requestRedraw();
    // The open prompt takes its keys first: they neither type the search text nor end a find.
    if (gotoPromptKeyDown(key))
        return;
    if (keyEndsFind(key))
        endFind();
    if (keyEndsLineJump(key))
        cancelLineJump();
    const KeyOperation operation = keyDownOperation(key, viewer().input.ctrlDown);
    // A character key types, unless it has a command of its own (Ctrl+G).
    if (isCharacterKey(key) && operation == nullptr) {
        typeSearchKey(key);
        return;
    }
    run(operation);
}

void onKeyUp(WPARAM key)
{
    if (gotoPromptKeyUp(key))
        return;
    run(keyUpOperation(key));
}
