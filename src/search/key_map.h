// Search text entry: the virtual-key table and the typing of characters.
#pragma once

#include <cstdint>

#include "platform/win32.h"

void buildKeyMap();
bool isCharacterKey(WPARAM virtualKey);
void typeSearchKey(WPARAM virtualKey);
void eraseSearchChar();

// The character a key types in the given case, 0 for none (pure; reads keyMap).
char typedCharacter(WPARAM virtualKey, bool upper);
