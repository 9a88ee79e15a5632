// X key codes to virtual keys: the keys the viewer reads, by their positions on a US keyboard.
#include <gtest/gtest.h>

#include "platform/posix/api.h"
#include "platform/posix/x11/x11_keys.h"

namespace
{

// Table rows for virtualKeyOfKeycode, which turns a hardware key code into the virtual key that
// the rest of the viewer compares with. One test walks pairs of code and expected key; the other
// feeds codes that must give 0, the answer for no key.
struct KeyCase {
    unsigned keycode;
    int virtualKey;
};

TEST(X11Keys, KeyCodesNameTheKeysOfTheUsLayout)
{
    // Two codes may share one key, as 50 and 62 both give VK_SHIFT, so the mapping cannot be
    // reversed. The function keys are not one unbroken run: 96 gives VK_F1 + 11, while 67 + 11 =
    // 78 must give 0.
    const KeyCase cases[] = {
        {9, VK_ESCAPE},
        {10, '1'},
        {19, '0'},
        {24, 'Q'},
        {38, 'A'},
        {52, 'Z'},
        {58, 'M'},
        {36, VK_RETURN},
        {104, VK_RETURN},
        {22, VK_BACK},
        {65, VK_SPACE},
        {20, VK_OEM_MINUS},
        {21, VK_OEM_PLUS},
        {49, VK_OEM_3},
        {51, VK_OEM_5},
        {61, VK_OEM_2},
        {50, VK_SHIFT},
        {62, VK_SHIFT},
        {37, VK_CONTROL},
        {105, VK_CONTROL},
        {64, VK_MENU},
        {108, VK_MENU},
        {66, VK_CAPITAL},
        {67, VK_F1},
        {69, VK_F1 + 2},
        {71, VK_F5},
        {96, VK_F1 + 11},
        {110, VK_HOME},
        {115, VK_END},
        {112, VK_PRIOR},
        {117, VK_NEXT},
        {111, VK_UP},
        {116, VK_DOWN},
        {113, VK_LEFT},
        {114, VK_RIGHT},
        {90, VK_NUMPAD0},
        {87, VK_NUMPAD0 + 1},
        {81, VK_NUMPAD0 + 9},
        {82, VK_SUBTRACT},
        {86, VK_ADD},
        {63, VK_MULTIPLY},
        {106, VK_DIVIDE},
        {91, VK_DECIMAL},
        {119, VK_DELETE},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keycode);
        EXPECT_EQ(virtualKeyOfKeycode(c.keycode), c.virtualKey);
    }
}

TEST(X11Keys, KeysTheViewerDoesNotReadAndCodesOutOfRangeGiveNothing)
{
    // 8 lies just below Escape's 9, and 256 is the first value that no longer fits a byte.
    for (unsigned keycode : {0u, 8u, 77u, 78u, 133u, 135u, 255u, 256u, 100000u})
        EXPECT_EQ(virtualKeyOfKeycode(keycode), 0) << keycode;
}

} // namespace
