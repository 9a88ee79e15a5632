// The X key map: each key code of the server's keyboard to the virtual key Windows gives the
// same key on the US layout, so every layout keeps the US assignments.
#include "platform/posix/x11/x11_keys.h"

#include <array>

#include "platform/posix/api.h"

namespace
{

// X key code = the input layer's code + 8.
constexpr unsigned EvdevOffset = 8;

// One key: its input-layer code, without the offset, and the virtual key it yields. Several codes
// may share a virtual key, as 42 and 54 both give VK_SHIFT, but a code listed twice would keep
// only its last entry.
struct KeyPair {
    unsigned code;
    int virtualKey;
};

// The input layer's codes (linux/input-event-codes.h numbers) of the main block, F1 to F12, the
// keypad and the navigation keys, more than the viewer handles: every key Windows would report
// reaches the window as a key message and keeps its key state.
constexpr KeyPair KeyPairs[] = {
    {1, VK_ESCAPE},
    {2, '1'},
    {3, '2'},
    {4, '3'},
    {5, '4'},
    {6, '5'},
    {7, '6'},
    {8, '7'},
    {9, '8'},
    {10, '9'},
    {11, '0'},
    {12, VK_OEM_MINUS},
    {13, VK_OEM_PLUS},
    {14, VK_BACK},
    {15, VK_TAB},
    {16, 'Q'},
    {17, 'W'},
    {18, 'E'},
    {19, 'R'},
    {20, 'T'},
    {21, 'Y'},
    {22, 'U'},
    {23, 'I'},
    {24, 'O'},
    {25, 'P'},
    {26, VK_OEM_4},
    {27, VK_OEM_6},
    {28, VK_RETURN},
    {29, VK_CONTROL},
    {30, 'A'},
    {31, 'S'},
    {32, 'D'},
    {33, 'F'},
    {34, 'G'},
    {35, 'H'},
    {36, 'J'},
    {37, 'K'},
    {38, 'L'},
    {39, VK_OEM_1},
    {40, VK_OEM_7},
    {41, VK_OEM_3},
    {42, VK_SHIFT},
    {43, VK_OEM_5},
    {44, 'Z'},
    {45, 'X'},
    {46, 'C'},
    {47, 'V'},
    {48, 'B'},
    {49, 'N'},
    {50, 'M'},
    {51, VK_OEM_COMMA},
    {52, VK_OEM_PERIOD},
    {53, VK_OEM_2},
    {54, VK_SHIFT},
    {55, VK_MULTIPLY},
    {56, VK_MENU},
    {57, VK_SPACE},
    {58, VK_CAPITAL},
    {59, VK_F1},
    {60, VK_F1 + 1},
    {61, VK_F1 + 2},
    {62, VK_F1 + 3},
    {63, VK_F1 + 4},
    {64, VK_F1 + 5},
    {65, VK_F1 + 6},
    {66, VK_F1 + 7},
    {67, VK_F1 + 8},
    {68, VK_F1 + 9},
    {71, VK_NUMPAD0 + 7},
    {72, VK_NUMPAD0 + 8},
    {73, VK_NUMPAD0 + 9},
    {74, VK_SUBTRACT},
    {75, VK_NUMPAD0 + 4},
    {76, VK_NUMPAD0 + 5},
    {77, VK_NUMPAD0 + 6},
    {78, VK_ADD},
    {79, VK_NUMPAD0 + 1},
    {80, VK_NUMPAD0 + 2},
    {81, VK_NUMPAD0 + 3},
    {82, VK_NUMPAD0},
    {83, VK_DECIMAL},
    {87, VK_F1 + 10},
    {88, VK_F1 + 11},
    {96, VK_RETURN},
    {97, VK_CONTROL},
    {98, VK_DIVIDE},
    {100, VK_MENU},
    {102, VK_HOME},
    {103, VK_UP},
    {104, VK_PRIOR},
    {105, VK_LEFT},
    {106, VK_RIGHT},
    {107, VK_END},
    {108, VK_DOWN},
    {109, VK_NEXT},
    {110, VK_INSERT},
    {111, VK_DELETE},
};

constexpr std::array<int, 256> keyTable()
{
    std::array<int, 256> table{};
    for (const KeyPair& pair : KeyPairs)
        table[pair.code + EvdevOffset] = pair.virtualKey;
    return table;
}

constexpr std::array<int, 256> VirtualKeys = keyTable();

} // namespace

int virtualKeyOfKeycode(unsigned keycode)
{
    return keycode < VirtualKeys.size() ? VirtualKeys[keycode] : 0;
}
