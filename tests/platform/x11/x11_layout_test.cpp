// Keys through the keyboard map: which keys take the layout, the character of a keysym, the
// letter keys' virtual keys, and that the X11 backend delivers every key the key table names.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <set>

#include "app/key_table.h"
#include "platform/posix/api.h"
#include "platform/posix/x11/x11_keys.h"
#include "platform/posix/x11/x11_layout.h"

// Latin-1 keysyms equal their code points, so XK_a is 0x61 and gives U+0061. The older sets for
// other scripts have numbers of their own and need a mapping, and a Unicode keysym is 0x01000000
// plus the code point.
TEST(X11Layout, KeysymsGiveTheirCharacters)
{
    struct Case {
        const char* name;
        KeySym keysym;
        char32_t character;
    };
    // The rows sit where a mapping by plain offset breaks. Cyrillic follows KOI8 order, so yu
    // (U+044E) comes just before a (U+0430). Greek has a hole in Unicode before capital sigma and
    // one in the keysyms after it, so SIGMA and TAU need different offsets. The letter U+0142 is
    // here twice, as a Unicode keysym and as the Latin-2 lstroke, and both must agree.
    const Case cases[] = {
        {"a", XK_a, U'a'},
        {"Z", XK_Z, U'Z'},
        {"space", XK_space, U' '},
        {"at", XK_at, U'@'},
        {"asciitilde", XK_asciitilde, U'~'},
        {"nobreakspace", XK_nobreakspace, U'\u00A0'},
        {"udiaeresis", XK_udiaeresis, U'\u00FC'},
        {"ssharp", XK_ssharp, U'\u00DF'},
        {"section", XK_section, U'\u00A7'},
        {"ydiaeresis", XK_ydiaeresis, U'\u00FF'},
        {"EuroSign", XK_EuroSign, U'\u20AC'},
        {"oe", XK_oe, U'\u0153'},
        {"OE", XK_OE, U'\u0152'},
        {"Ydiaeresis", XK_Ydiaeresis, U'\u0178'},
        {"a Unicode keysym", 0x01000000 + 0x0142, U'\u0142'},
        {"a Unicode keysym beyond the BMP", 0x01000000 + 0x1F600, U'\U0001F600'},
        {"Cyrillic_a (KOI8 order)", XK_Cyrillic_a, U'\u0430'},
        {"Cyrillic_yu, first of the run", XK_Cyrillic_yu, U'\u044E'},
        {"Cyrillic_HARDSIGN, last of the capitals", XK_Cyrillic_HARDSIGN, U'\u042A'},
        {"Cyrillic_io", XK_Cyrillic_io, U'\u0451'},
        {"Ukrainian_GHE_WITH_UPTURN", XK_Ukrainian_GHE_WITH_UPTURN, U'\u0490'},
        {"Cyrillic_dzhe", XK_Cyrillic_dzhe, U'\u045F'},
        {"Greek_alpha", XK_Greek_alpha, U'\u03B1'},
        {"Greek_SIGMA after the gap", XK_Greek_SIGMA, U'\u03A3'},
        {"Greek_TAU", XK_Greek_TAU, U'\u03A4'},
        {"Greek_finalsmallsigma", XK_Greek_finalsmallsigma, U'\u03C2'},
        {"Greek_omega", XK_Greek_omega, U'\u03C9'},
        {"Greek_OMEGAaccent", XK_Greek_OMEGAaccent, U'\u038F'},
        {"Greek_upsilonaccentdieresis", XK_Greek_upsilonaccentdieresis, U'\u03B0'},
        {"lstroke (Latin-2, Polish)", XK_lstroke, U'\u0142'},
        {"ecaron (Latin-2, Czech)", XK_ecaron, U'\u011B'},
        {"odoubleacute (Latin-2, Hungarian)", XK_odoubleacute, U'\u0151'},
        {"gbreve (Latin-3)", XK_gbreve, U'\u011F'},
        {"emacron (Latin-4)", XK_emacron, U'\u0113'},
        {"hebrew_aleph", XK_hebrew_aleph, U'\u05D0'},
        {"Arabic_alef", XK_Arabic_alef, U'\u0627'},
        {"Thai_kokai", XK_Thai_kokai, U'\u0E01'},
        {"KP_7", XK_KP_7, U'7'},
        {"KP_Multiply", XK_KP_Multiply, U'*'},
        {"KP_Decimal", XK_KP_Decimal, U'.'},
        {"KP_Separator", XK_KP_Separator, U','},
        {"KP_Space", XK_KP_Space, U' '},
        {"KP_Equal", XK_KP_Equal, U'='},
    };
    for (const Case& c : cases) {
        // The trace puts the row's name into a failure, which would otherwise show only two
        // numbers.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(characterOfKeysym(c.keysym), c.character);
    }
}

// Zero is the answer for "no character", so a caller can tell such a key from one that types.
TEST(X11Layout, DeadFunctionAndModifierKeysymsTypeNothing)
{
    // The last four values are control characters, 0x7F and 0x9F directly and U+001F and U+0085 in
    // the Unicode form, so both paths have to filter them. Each value is wrapped in KeySym because
    // the braced list needs a single element type.
    for (KeySym keysym :
         {KeySym{NoSymbol}, KeySym{XK_dead_circumflex}, KeySym{XK_dead_acute},
          KeySym{XK_dead_diaeresis}, KeySym{XK_BackSpace}, KeySym{XK_Return}, KeySym{XK_Escape},
          KeySym{XK_Tab}, KeySym{XK_KP_Enter}, KeySym{XK_KP_Home}, KeySym{XK_Shift_L},
          KeySym{XK_ISO_Level3_Shift}, KeySym{XK_F1}, KeySym{0x7F}, KeySym{0x9F},
          KeySym{0x01000000 + 0x1F}, KeySym{0x01000000 + 0x85}})
        EXPECT_EQ(characterOfKeysym(keysym), 0u) << std::hex << keysym;
}

// A keysym from a to z replaces the positional key with its capital; other keysyms leave the
// position's key alone, except the two AltGr ones.
TEST(X11Layout, LetterKeysTakeTheLayoutsLetterAndAltGrSendsNoKey)
{
    struct Case {
        const char* name;
        KeySym unshifted;
        // The virtual key the physical place has before the layout is asked.
        int positional;
        // 0 means that no virtual key is sent.
        int virtualKey;
    };
    // AltGr and left Alt share the position VK_MENU, so only the keysym tells them apart. The
    // udiaeresis row shows that a letter outside A to Z does not count as one here.
    const Case cases[] = {
        {"z on the German Y key", XK_z, 'Y', 'Z'},
        {"a on the French Q key", XK_a, 'Q', 'A'},
        {"v where it is on US", XK_v, 'V', 'V'},
        {"ampersand on the French 1 key keeps 1", XK_ampersand, '1', '1'},
        {"udiaeresis keeps its place's key", XK_udiaeresis, VK_OEM_4, VK_OEM_4},
        {"AltGr", XK_ISO_Level3_Shift, VK_MENU, 0},
        {"Mode_switch", XK_Mode_switch, VK_MENU, 0},
        {"left Alt", XK_Alt_L, VK_MENU, VK_MENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layoutVirtualKey(c.unshifted, c.positional), c.virtualKey);
    }
}

TEST(X11Layout, CommandKeysKeepTheirPlaceAndOtherKeysTakeTheLayout)
{
    // VK_F1 + 11 is F12, the end of the function key row, and 0 stands for no key at all.
    for (int key : {VK_BACK,  VK_TAB,    VK_RETURN, VK_SHIFT, VK_CONTROL, VK_CAPITAL, VK_ESCAPE,
                    VK_PRIOR, VK_NEXT,   VK_END,    VK_HOME,  VK_LEFT,    VK_UP,      VK_RIGHT,
                    VK_DOWN,  VK_INSERT, VK_DELETE, VK_F1,    VK_F3,      VK_F1 + 11, 0})
        EXPECT_FALSE(takesLayout(key)) << key;
    // VK_MENU belongs here because its keysym decides between Alt and AltGr, as the test above
    // shows.
    for (int key : {int{'A'}, int{'Z'}, int{'0'}, VK_SPACE, VK_OEM_1, VK_OEM_7, VK_MENU, VK_NUMPAD0,
                    VK_DECIMAL, VK_MULTIPLY})
        EXPECT_TRUE(takesLayout(key)) << key;
}

// Headless tests pass even when the X11 backend never sends a key; this one does not.
TEST(X11Layout, TheBackendDeliversEveryKeyTheKeyTableNames)
{
    // A set, since several keycodes may give the same virtual key.
    std::set<int> delivered;
    // X keycodes fit in 8 bits and start at 8, so this also asks about a few that no key has.
    for (unsigned keycode = 0; keycode < 256; ++keycode)
        delivered.insert(virtualKeyOfKeycode(keycode));
    for (const KeyBinding& binding : keyBindings()) {
        SCOPED_TRACE(binding.helpName != nullptr ? binding.helpName : "a modifier");
        // The check runs one way: the backend may deliver keys the table lacks, but a new binding
        // fails here until some keycode yields its key.
        EXPECT_TRUE(delivered.count(static_cast<int>(binding.key)) == 1) << binding.key;
    }
}

// A pair that composes gives one character; one that does not gives the accent and then the typed
// character, so no keystroke is lost.
TEST(X11Layout, DeadKeysComposeTheLatinLettersTheyCarry)
{
    struct Case {
        const char* name;
        KeySym dead;
        char32_t typed;
        char32_t first;
        // 0 when a single character comes out.
        char32_t second;
    };
    // Capital Y with diaeresis is U+0178, outside Latin-1, so it can't be had by subtracting 0x20
    // from U+00FF: that gives U+00DF, the sharp s. A space is used up by the accent and does not
    // follow it, while x after a circumflex comes out as '^' and 'x'. With no dead key pending,
    // the character passes through unchanged.
    const Case cases[] = {
        {"circumflex e", XK_dead_circumflex, U'e', U'\u00EA', 0},
        {"circumflex U", XK_dead_circumflex, U'U', U'\u00DB', 0},
        {"acute e", XK_dead_acute, U'e', U'\u00E9', 0},
        {"acute Y", XK_dead_acute, U'Y', U'\u00DD', 0},
        {"grave a", XK_dead_grave, U'a', U'\u00E0', 0},
        {"tilde n", XK_dead_tilde, U'n', U'\u00F1', 0},
        {"diaeresis u", XK_dead_diaeresis, U'u', U'\u00FC', 0},
        {"diaeresis y", XK_dead_diaeresis, U'y', U'\u00FF', 0},
        {"diaeresis Y", XK_dead_diaeresis, U'Y', U'\u0178', 0},
        {"ring a", XK_dead_abovering, U'a', U'\u00E5', 0},
        {"cedilla c", XK_dead_cedilla, U'c', U'\u00E7', 0},
        {"circumflex space: the accent alone", XK_dead_circumflex, U' ', U'^', 0},
        {"diaeresis space", XK_dead_diaeresis, U' ', U'\u00A8', 0},
        {"circumflex x: the accent, then x", XK_dead_circumflex, U'x', U'^', U'x'},
        {"acute 1", XK_dead_acute, U'1', U'\u00B4', U'1'},
        {"no dead key", NoSymbol, U'q', U'q', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LayoutKey composed = composedWithDeadKey(c.dead, c.typed);
        EXPECT_EQ(composed.character, c.first);
        EXPECT_EQ(composed.second, c.second);
    }
}
