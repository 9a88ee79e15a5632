// The virtual-key table of the search text: which keys type a character, and which one.
// "Upper" is the case state: Caps Lock active XOR Shift held; it acts on every key.
#pragma once

#include "platform/win32.h"

// Fills keyMap with the unshifted and shifted character of each key (US English layout).
void buildKeyMap();

// A letter, a digit or a key with an unshifted character; false for codes outside 0..255.
// Reads keyMap.
bool isCharacterKey(WPARAM virtualKey);

// The case state from Caps Lock and Shift (pure).
bool isUpperCase(bool capsLock, bool shift);

// The character a key types in the given case, 0 for none (pure; reads keyMap).
char typedCharacter(WPARAM virtualKey, bool upper);
