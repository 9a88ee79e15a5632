// Keys through the server's keyboard map: Shift, Caps Lock, AltGr and the layout's groups are
// applied by XLookupString. No input method or Compose table is set up, so a dead key types
// nothing and the key after it types its own character.
#include "platform/posix/x11/x11_layout.h"

#include <X11/keysym.h>
#include <X11/Xutil.h>

#include "platform/posix/api.h"

namespace
{

// Keysyms 0x01000000 + U name the Unicode character U.
constexpr KeySym UnicodeKeysyms = 0x01000000;

struct KeysymCharacter {
    KeySym keysym;
    char32_t character;
};

constexpr KeysymCharacter OtherCharacters[] = {
    {XK_EuroSign, 0x20AC},   {XK_OE, 0x0152},     {XK_oe, 0x0153},
    {XK_Ydiaeresis, 0x0178}, {XK_KP_Space, 0x20}, {XK_KP_Equal, '='},
};

bool isFixedCommandKey(int virtualKey)
{
    switch (virtualKey) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_CAPITAL:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
        return true;
    default:
        return virtualKey >= VK_F1 && virtualKey <= VK_F1 + 11;
    }
}

} // namespace

bool takesLayout(int positionalVirtualKey)
{
    return positionalVirtualKey != 0 && !isFixedCommandKey(positionalVirtualKey);
}

char32_t characterOfKeysym(KeySym keysym)
{
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return static_cast<char32_t>(keysym);
    if (keysym >= UnicodeKeysyms + 0x20 && keysym <= UnicodeKeysyms + 0x10FFFF)
        return static_cast<char32_t>(keysym - UnicodeKeysyms);
    // The keypad's characters lie 0xFF80 above ASCII: KP_Multiply is '*', KP_9 is '9'.
    if (keysym >= XK_KP_Multiply && keysym <= XK_KP_9)
        return static_cast<char32_t>(keysym - 0xFF80);
    for (const KeysymCharacter& other : OtherCharacters)
        if (other.keysym == keysym)
            return other.character;
    return 0;
}

int layoutVirtualKey(KeySym unshifted, int positionalVirtualKey)
{
    if (unshifted >= XK_a && unshifted <= XK_z)
        return static_cast<int>('A' + (unshifted - XK_a));
    if (unshifted == XK_ISO_Level3_Shift || unshifted == XK_Mode_switch)
        return 0;
    return positionalVirtualKey;
}

LayoutKey layoutKeyOf(XKeyEvent key, int positionalVirtualKey)
{
    const int virtualKey = layoutVirtualKey(XLookupKeysym(&key, 0), positionalVirtualKey);
    if (key.type != KeyPress)
        return LayoutKey{virtualKey, 0};
    char bytes[8] = {};
    KeySym typed = NoSymbol;
    XLookupString(&key, bytes, sizeof bytes, &typed, nullptr);
    return LayoutKey{virtualKey, characterOfKeysym(typed)};
}
