// The search text as the user types and pastes it: one character appended at a time,
// Backspace removes the last one, and every change asks for a redraw so the status bar and
// the row colours follow. The text holds at most SearchLimit characters.
#pragma once

#include "platform/win32.h"

// Appends one character when it can be typed and room remains, and asks for a redraw; false
// otherwise, changing nothing. Typeable: printable ASCII (0x20..0x7E).
bool appendSearchCharacter(char32_t character);

// Removes the last character, if any, and asks for a redraw.
void eraseSearchChar();
