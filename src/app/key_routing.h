// Key routing: a key-down or key-up runs the operation its row of the key table gives for the
// modifiers held (app/key_table.h), after the open Ctrl+G prompt's own keys; a typed
// character goes to the prompt while it is open, else to the search text.
#pragma once

#include "platform/win32.h"

// The modifiers a key's row is chosen by: ctrlDown with Alt up (Ctrl with Alt is AltGr),
// and shiftDown. Reads the input state and the platform's state of the Alt key.
bool commandCtrlHeld();

// A key-down ends the export flash and the status note; then the open Ctrl+G prompt takes
// it when it is one of the prompt's keys; otherwise it ends a running find and a jump waiting
// for the line count when its row says so, then runs its row's press operation.
void onKeyDown(WPARAM key);
// A key-up runs its row's release operation, unless it is the release of an Enter the prompt
// took.
void onKeyUp(WPARAM key);

// A character message (one UTF-16 unit on Windows): a completed character goes to the Ctrl+G
// prompt while it is open, else to the search text, where one appended ends a running find.
// Nothing is typed while Ctrl is held without Alt, so Ctrl with a letter or digit never types.
void onCharacter(WPARAM unit);
