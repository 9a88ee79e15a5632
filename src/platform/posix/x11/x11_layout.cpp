// Keys through the server's keyboard map: Shift, Caps Lock, AltGr and the layout's groups are
// applied by XLookupString, and libxkbcommon's keysym table gives the character. No input
// method or Compose table is set up (they cost the start its figures), so the common dead keys
// of Latin layouts are composed by a table here.
#include "platform/posix/x11/x11_layout.h"

#include <X11/keysym.h>
#include <X11/Xutil.h>
#include <xkbcommon/xkbcommon.h>

#include "platform/posix/api.h"

namespace
{

// A dead key's accent alone, the letters it goes on and, at the same places, the letters
// with it.
struct DeadKey {
    KeySym keysym;
    char32_t accent;
    const char32_t* bases;
    const char32_t* accented;
};

constexpr DeadKey DeadKeys[] = {
    // à è ì ò ù À È Ì Ò Ù
    {XK_dead_grave, U'`', U"aeiouAEIOU",
     U"\u00E0\u00E8\u00EC\u00F2\u00F9\u00C0\u00C8\u00CC\u00D2\u00D9"},
    // á é í ó ú ý Á É Í Ó Ú Ý
    {XK_dead_acute, U'\u00B4', U"aeiouyAEIOUY",
     U"\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD"},
    // â ê î ô û Â Ê Î Ô Û
    {XK_dead_circumflex, U'^', U"aeiouAEIOU",
     U"\u00E2\u00EA\u00EE\u00F4\u00FB\u00C2\u00CA\u00CE\u00D4\u00DB"},
    // ã ñ õ Ã Ñ Õ
    {XK_dead_tilde, U'~', U"anoANO", U"\u00E3\u00F1\u00F5\u00C3\u00D1\u00D5"},
    // ä ë ï ö ü ÿ Ä Ë Ï Ö Ü Ÿ
    {XK_dead_diaeresis, U'\u00A8', U"aeiouyAEIOUY",
     U"\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF\u00C4\u00CB\u00CF\u00D6\u00DC\u0178"},
    // å Å
    {XK_dead_abovering, U'\u00B0', U"aA", U"\u00E5\u00C5"},
    // ç Ç
    {XK_dead_cedilla, U'\u00B8', U"cC", U"\u00E7\u00C7"},
};

const DeadKey* deadKeyOf(KeySym keysym)
{
    for (const DeadKey& dead : DeadKeys)
        if (dead.keysym == keysym)
            return &dead;
    return nullptr;
}

// The dead key waiting for the next key that types, NoSymbol for none.
KeySym pendingDead = NoSymbol;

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
    const char32_t character = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
    const bool control = character < 0x20 || (character >= 0x7F && character <= 0x9F);
    return control ? 0 : character;
}

int layoutVirtualKey(KeySym unshifted, int positionalVirtualKey)
{
    if (unshifted >= XK_a && unshifted <= XK_z)
        return static_cast<int>('A' + (unshifted - XK_a));
    if (unshifted == XK_ISO_Level3_Shift || unshifted == XK_Mode_switch)
        return 0;
    return positionalVirtualKey;
}

LayoutKey composedWithDeadKey(KeySym dead, char32_t character)
{
    const DeadKey* accent = deadKeyOf(dead);
    if (accent == nullptr)
        return LayoutKey{0, character, 0};
    if (character == U' ')
        return LayoutKey{0, accent->accent, 0};
    for (int i = 0; accent->bases[i] != 0; ++i)
        if (accent->bases[i] == character)
            return LayoutKey{0, accent->accented[i], 0};
    return LayoutKey{0, accent->accent, character};
}

LayoutKey layoutKeyOf(XKeyEvent key, int positionalVirtualKey)
{
    const int virtualKey = layoutVirtualKey(XLookupKeysym(&key, 0), positionalVirtualKey);
    if (key.type != KeyPress)
        return LayoutKey{virtualKey, 0, 0};
    char bytes[8] = {};
    KeySym typed = NoSymbol;
    XLookupString(&key, bytes, sizeof bytes, &typed, nullptr);
    if (deadKeyOf(typed) != nullptr) {
        pendingDead = typed;
        return LayoutKey{virtualKey, 0, 0};
    }
    const char32_t character = characterOfKeysym(typed);
    if (character == 0 || pendingDead == NoSymbol)
        return LayoutKey{virtualKey, character, 0};
    LayoutKey composed = composedWithDeadKey(pendingDead, character);
    pendingDead = NoSymbol;
    composed.virtualKey = virtualKey;
    return composed;
}
