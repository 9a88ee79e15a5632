// The one key table: for each key and modifier, what its press and its release do, whether
// its press ends a running find or a jump waiting for the line count, and how the help
// text's key list names it. The routing, the find's and the jump's cancelling, the X11
// backend's key codes and the help text all follow it.
// Characters are not keys here: they arrive already typed, in the user's own layout.
#pragma once

#include <span>

#include "platform/win32.h"

using KeyOperation = void (*)();

// Any: the row applies whatever the modifiers. Ctrl: only while Ctrl is held without Alt
// (Ctrl with Alt is AltGr, which types). Shift: only while Shift is held. Rows are tried in
// order, so a key's Ctrl row stands before its Shift row, and both before its Any row.
enum class KeyModifier { Any, Ctrl, Shift };

struct KeyBinding {
    WPARAM key;           // the virtual-key code
    KeyModifier modifier; // what must be held for the row to apply
    KeyOperation press;   // the key-down's operation; null for none
    KeyOperation release; // the key-up's operation; null for none
    bool endsFind;        // the key-down ends a running find
    bool endsLineJump;    // the key-down ends a jump waiting for the line count: it moves the
                          // page or the columns, switches the document or mode, or quits
    const char* helpName; // the key in the help text's key list; null for Shift and Ctrl
};

// The help text's name for typing, which is no key of the table.
constexpr const char* TypingHelpName = "characters";

// Every row of the table, in the order they are tried.
std::span<const KeyBinding> keyBindings();

// The first row of the key whose modifier is held (ctrl: Ctrl held without Alt); null when
// the key has none (pure).
const KeyBinding* keyBindingOf(WPARAM key, bool ctrl, bool shift);
