// Keys through the server's keyboard map: Shift, Caps Lock, AltGr and the layout's groups are
// applied by XLookupString. No input method or Compose table is set up (they cost the start
// its figures), so the common dead keys of Latin layouts are composed by a table here.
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

// Legacy keysym blocks whose letters stand in an order of their own: the first keysym and the
// characters from it on (0 for a keysym left out).
struct KeysymRun {
    KeySym first;
    const char32_t* characters;
    size_t count;
};

// Cyrillic: the letters of Serbian, Macedonian, Ukrainian and Belarusian from 0x6A1 and, in
// capitals, from 0x6B1; Russian in KOI8 order from 0x6C0 and, in capitals, from 0x6E0.
// ђ ѓ ё є ѕ і ї ј љ њ ћ ќ ґ ў џ
constexpr char32_t CyrillicOthers[] =
    U"\u0452\u0453\u0451\u0454\u0455\u0456\u0457\u0458\u0459\u045A\u045B\u045C\u0491\u045E\u045F";
// Ђ Ѓ Ё Є Ѕ І Ї Ј Љ Њ Ћ Ќ Ґ Ў Џ
constexpr char32_t CyrillicOtherCapitals[] =
    U"\u0402\u0403\u0401\u0404\u0405\u0406\u0407\u0408\u0409\u040A\u040B\u040C\u0490\u040E\u040F";
// ю а б ц д е ф г х и й к л м н о п я р с т у ж в ь ы з ш э щ ч ъ
constexpr char32_t CyrillicKoi[] =
    U"\u044E\u0430\u0431\u0446\u0434\u0435\u0444\u0433\u0445\u0438\u0439\u043A\u043B\u043C\u043D"
    U"\u043E\u043F\u044F\u0440\u0441\u0442\u0443\u0436\u0432\u044C\u044B\u0437\u0448\u044D\u0449"
    U"\u0447\u044A";
// Ю А Б Ц Д Е Ф Г Х И Й К Л М Н О П Я Р С Т У Ж В Ь Ы З Ш Э Щ Ч Ъ
constexpr char32_t CyrillicKoiCapitals[] =
    U"\u042E\u0410\u0411\u0426\u0414\u0415\u0424\u0413\u0425\u0418\u0419\u041A\u041B\u041C\u041D"
    U"\u041E\u041F\u042F\u0420\u0421\u0422\u0423\u0416\u0412\u042C\u042B\u0417\u0428\u042D\u0429"
    U"\u0427\u042A";
// Greek with tonos or dialytika from 0x7A1 and 0x7B1: Ά Έ Ή Ί Ϊ - Ό Ύ Ϋ - Ώ, then
// ά έ ή ί ϊ ΐ ό ύ ϋ ΰ ώ.
constexpr char32_t GreekAccented[] = U"\u0386\u0388\u0389\u038A\u03AA\0\u038C\u038E\u03AB\0\u038F";
constexpr char32_t GreekSmallAccented[] =
    U"\u03AC\u03AD\u03AE\u03AF\u03CA\u0390\u03CC\u03CD\u03CB\u03B0\u03CE";
// The Greek alphabet from 0x7C1 and 0x7E1, with the final sigma among the small letters.
// Α Β Γ Δ Ε Ζ Η Θ Ι Κ Λ Μ Ν Ξ Ο Π Ρ Σ - Τ Υ Φ Χ Ψ Ω
constexpr char32_t GreekCapitals[] =
    U"\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0399\u039A\u039B\u039C\u039D\u039E\u039F"
    U"\u03A0\u03A1\u03A3\0\u03A4\u03A5\u03A6\u03A7\u03A8\u03A9";
// α β γ δ ε ζ η θ ι κ λ μ ν ξ ο π ρ σ ς τ υ φ χ ψ ω
constexpr char32_t GreekSmall[] =
    U"\u03B1\u03B2\u03B3\u03B4\u03B5\u03B6\u03B7\u03B8\u03B9\u03BA\u03BB\u03BC\u03BD\u03BE\u03BF"
    U"\u03C0\u03C1\u03C3\u03C2\u03C4\u03C5\u03C6\u03C7\u03C8\u03C9";

template <size_t Size> constexpr KeysymRun run(KeySym first, const char32_t (&characters)[Size])
{
    return KeysymRun{first, characters, Size - 1};
}

constexpr KeysymRun KeysymRuns[] = {
    run(0x6A1, CyrillicOthers), run(0x6B1, CyrillicOtherCapitals),
    run(0x6C0, CyrillicKoi),    run(0x6E0, CyrillicKoiCapitals),
    run(0x7A1, GreekAccented),  run(0x7B1, GreekSmallAccented),
    run(0x7C1, GreekCapitals),  run(0x7E1, GreekSmall),
};

char32_t characterOfRuns(KeySym keysym)
{
    for (const KeysymRun& block : KeysymRuns)
        if (keysym >= block.first && keysym - block.first < block.count)
            return block.characters[keysym - block.first];
    return 0;
}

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
    return characterOfRuns(keysym);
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
