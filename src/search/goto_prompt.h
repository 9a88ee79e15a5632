// The Ctrl+G prompt: a one-line prompt in the status bar. While it is open, the typed
// characters go to it (not to the search text), Backspace edits, Enter goes where the text
// says and closes it, and Esc or Ctrl+G again closes it; every other key works as ever.
#pragma once

#include <cstddef>

#include "platform/win32.h"

// Ctrl+G: opens the prompt empty, or closes it when open. Asks for a redraw.
void toggleGotoPrompt();

// Whether the prompt is open.
bool gotoPromptOpen();

// A key-down while the prompt is open; true when the prompt took it (Esc, Enter, and
// Backspace with or without Ctrl, which removes one character), false for a key the routing
// handles as ever.
bool gotoPromptKeyDown(WPARAM key);

// A typed character into the open prompt; only printable ASCII goes in, at most
// GotoCapacity - 1 characters. True when it was appended, and then it asks for a redraw.
bool typeGotoCharacter(char32_t character);

// A key-up: true for the key-up of an Enter the prompt took, which then exports nothing.
bool gotoPromptKeyUp(WPARAM key);

// The prompt as the status bar shows it, "go to: TEXT|", into line (capacity bytes).
void gotoPromptLine(char* line, size_t capacity);
