// Key routing: which operation a key-down or key-up runs, kept as tables of
// (key, modifier, operation). A "command key" is any key that is not a character key.
#pragma once

#include "platform/win32.h"

using KeyOperation = void (*)();

// Any: the entry applies whatever the modifiers; Ctrl: only while Ctrl is held. Entries
// are tried in order, so a Ctrl entry stands before the Any entry of the same key.
enum class KeyModifier { Any, Ctrl };

struct KeyRoute {
    WPARAM key;
    KeyModifier modifier;
    KeyOperation operation;
};

// The operation of a command key's key-down; null for a key without one.
KeyOperation keyDownOperation(WPARAM key, bool ctrlDown);

// The operation of a key-up; null for a key without one.
KeyOperation keyUpOperation(WPARAM key);

// A key-down ends the export flash, then types a character or runs its command.
void onKeyDown(WPARAM key);
void onKeyUp(WPARAM key);
