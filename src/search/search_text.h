// Typing the search text: each character key appends one character, Backspace removes the
// last one, and every change asks for a redraw so the status bar and the row colours follow.
// The text holds at most SearchLimit characters; typed characters are printable ASCII.
#pragma once

#include "platform/win32.h"

// Appends the key's character to searchText in the case of Caps Lock and shiftDown; Caps
// Lock counts while toggled on or held, as any non-zero key state says.
void typeSearchKey(WPARAM virtualKey);

// Appends the key's character in the given case; typeSearchKey once it knows the case.
// A key that types nothing still asks for a redraw; a full text takes nothing.
void typeSearchKeyInCase(WPARAM virtualKey, bool upper);

// Removes the last character, if any, and asks for a redraw.
void eraseSearchChar();
