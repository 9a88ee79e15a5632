// The user's keyboard layout on X: the characters keys type, and the letter keys' virtual
// keys, come from the server's keyboard map, which Xlib reads at the first key that needs it
// (so a start reads no map) and again after the map changes. Navigation, function and
// editing keys keep their virtual keys by key code (x11_keys.h). Dead keys are composed here,
// since no input method is set up.
#pragma once

#include <X11/Xlib.h>

// A key as the layout gives it: its virtual key (0: no key message, as for AltGr) and the
// characters its press types (0 for none; a second one after a dead key that does not
// combine with the key).
struct LayoutKey {
    int virtualKey;
    char32_t character;
    char32_t second;
};

// What a dead key and the character typed after it give: the accented letter when the pair
// composes one, the accent alone before a space, else the accent and then the character, as
// Windows does (pure). The dead keys composed are grave, acute, circumflex, tilde,
// diaeresis, ring and cedilla, over the letters of Latin-1 (and Ÿ) that carry them.
LayoutKey composedWithDeadKey(KeySym dead, char32_t character);

// Whether a key with this virtual key by position takes its meaning from the layout: every
// key but the fixed command keys (pure).
bool takesLayout(int positionalVirtualKey);

// The Unicode character of a keysym, 0 for a keysym that types none (dead keys, function and
// modifier keys, and those that give a control character) (pure): libxkbcommon's table of every
// keysym with a Unicode form, legacy ones (Latin-2 to Latin-9, Cyrillic, Greek, Hebrew, Arabic,
// Thai...) included.
char32_t characterOfKeysym(KeySym keysym);

// The virtual key of a key whose unshifted keysym is given: the letter's for a Latin letter,
// 0 for AltGr (ISO_Level3_Shift, Mode_switch), else the key's own by position (pure).
int layoutVirtualKey(KeySym unshifted, int positionalVirtualKey);

// The key event through the keyboard map (read here if it was not yet). A dead key types
// nothing and is kept for the next key that types.
LayoutKey layoutKeyOf(XKeyEvent key, int positionalVirtualKey);
