// The search text as the user types and pastes it: each typed character appends one
// character, Backspace removes the last one, Ctrl+Backspace all of them, F6 switches between exact
// and any-case matching, F7 between a literal text and a regular expression, and every change asks
// for a redraw so the status bar and the row colours follow. The text is Unicode, held as UTF-8, at
// most SearchLimit characters; a "typeable" character is any but the controls (C0, DEL, C1),
// surrogates and code points past U+10FFFF.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// Appends one character when it is typeable and the text holds fewer than SearchLimit
// characters; true when it was appended, and then it asks for a redraw.
bool appendSearchCharacter(char32_t c);

// Empties the search text and asks for a redraw.
void clearSearchText();

// Removes the last character, if any, and asks for a redraw.
void eraseSearchChar();

// Switches anyCase (F6) and asks for a redraw; the status bar shows its mark while it is on.
void toggleAnyCase();

// Switches regex (F7) and asks for a redraw; the status bar shows its mark while it is on,
// and where the text goes wrong while it is not a valid expression.
void toggleRegex();

// Characters of searchText (pure over the state).
int32_t searchCharacterCount();
