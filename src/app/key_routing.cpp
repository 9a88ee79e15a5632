// The key-down and key-up routing over the one key table, and typed characters. A key-down
// first ends the export flash and the status note, then goes to the Ctrl+G prompt while it is
// open, else ends a running find and a jump waiting for the count when the key's row says so
// and runs the row's operation. Key repeat arrives as further key-downs and repeats the
// operation; the characters a key types arrive after its key-down, as character messages.
#include "app/key_routing.h"

#include "app/key_table.h"
#include "paging/goto_moves.h"
#include "search/background_work.h"
#include "search/export_flash.h"
#include "search/filter_view.h"
#include "search/find_running.h"
#include "search/goto_prompt.h"
#include "search/search_text.h"
#include "state/redraw.h"
#include "state/status_note.h"
#include "state/viewer_state.h"
#include "state/wide_decoding.h"

namespace
{

const KeyBinding* bindingHeld(WPARAM key)
{
    return keyBindingOf(key, commandCtrlHeld(), viewer().input.shiftDown);
}

} // namespace

bool commandCtrlHeld()
{
    return viewer().input.ctrlDown && GetKeyState(VK_MENU) >= 0;
}

void onKeyDown(WPARAM key)
{
    if (viewer().search.exportFlash)
        endExportFlash();
    if (clearStatusNote())
        requestRedraw();
    // The open prompt takes its keys first: they neither edit the search text nor end a find.
    if (gotoPromptKeyDown(key)) {
        followOuterPageMove(); // the prompt's Enter may have jumped
        return;
    }
    const KeyBinding* binding = bindingHeld(key);
    if (binding == nullptr)
        return;
    if (binding->endsFind)
        endScansOfMovedPage();
    if (binding->endsLineJump)
        cancelLineJump();
    if (binding->press != nullptr)
        binding->press();
    refilterWhenSearchChanged();
    followOuterPageMove();
}

void onCharacter(WPARAM unit)
{
    const char32_t character =
        typedCharacterOf(static_cast<wchar_t>(unit), viewer().input.pendingHighSurrogate);
    if (character == 0 || commandCtrlHeld())
        return;
    // While the Ctrl+G prompt is open the characters are its own, and a find goes on.
    if (gotoPromptOpen()) {
        typeGotoCharacter(character);
        return;
    }
    if (appendSearchCharacter(character))
        endScansOfMovedPage();
    refilterWhenSearchChanged();
}

void onKeyUp(WPARAM key)
{
    if (gotoPromptKeyUp(key))
        return;
    const KeyBinding* binding = bindingHeld(key);
    if (binding != nullptr && binding->release != nullptr)
        binding->release();
}
