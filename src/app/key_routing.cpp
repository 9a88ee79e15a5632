// The key-down and key-up routing over the one key table, and typed characters. A key-down
// first ends the export flash and the status note, then a running find when the key's row
// says so, then runs the row's operation. Key repeat arrives as further key-downs and repeats
// the operation; the characters a key types arrive after its key-down, as character messages.
#include "app/key_routing.h"

#include "app/key_table.h"
#include "search/export_flash.h"
#include "search/find_running.h"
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
    const KeyBinding* binding = bindingHeld(key);
    if (binding == nullptr)
        return;
    if (binding->endsFind)
        endFind();
    if (binding->press != nullptr)
        binding->press();
}

void onCharacter(WPARAM unit)
{
    const char32_t character =
        typedCharacterOf(static_cast<wchar_t>(unit), viewer().input.pendingHighSurrogate);
    if (character == 0 || commandCtrlHeld())
        return;
    if (appendSearchCharacter(character))
        endFind();
}

void onKeyUp(WPARAM key)
{
    const KeyBinding* binding = bindingHeld(key);
    if (binding != nullptr && binding->release != nullptr)
        binding->release();
}
