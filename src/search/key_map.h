// Search text entry: the virtual-key table and the typing of characters.
// "Upper" is the case state: Caps Lock active XOR Shift held; it acts on every key.
#pragma once

#include <cstdint>

#include "platform/win32.h"

void buildKeyMap();

// A letter, a digit or a key with an unshifted character; false for codes outside 0..255.
bool isCharacterKey(WPARAM virtualKey);

// The case state from Caps Lock and Shift (pure).
bool isUpperCase(bool capsLock, bool shift);

// The character a key types in the given case, 0 for none (pure; reads keyMap).
char typedCharacter(WPARAM virtualKey, bool upper);

// Appends the key's character to searchText in the case of Caps Lock and shiftDown.
void typeSearchKey(WPARAM virtualKey);

// Appends the key's character in the given case; typeSearchKey once it knows the case.
void typeSearchKeyInCase(WPARAM virtualKey, bool upper);

void eraseSearchChar();
