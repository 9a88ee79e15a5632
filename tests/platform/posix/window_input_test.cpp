// Input fed through the backend: key messages and their lParam bits, key state, pointer and
// button messages in client coordinates, capture, presses, the wheel, focus and drops.
#include <cwchar>
#include <string>

#include "platform/posix/window_test_recorder.h"

namespace
{

using WindowInputTest = WindowTest;

// The low word counts one press. Bit 30 says the key was down before the message and bit 31 that
// it is being released, so a repeat sets bit 30 and a release sets both.
constexpr LPARAM FirstDown = 0x00000001;
constexpr LPARAM RepeatDown = 0x40000001;
constexpr LPARAM Up = static_cast<LPARAM>(0xC0000001u);

// The second argument of headlessKeyDown adds repeats: 2 gives three key-downs before the release.
TEST_F(WindowInputTest, KeyRepeatAndReleaseBits)
{
    createShown();
    headlessKeyDown(VK_NEXT, 2);
    headlessKeyUp(VK_NEXT);
    EXPECT_GE(GetKeyState(VK_NEXT), 0); // key state moves as messages are taken
    headlessPump();
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP}));
    const LPARAM expected[] = {FirstDown, RepeatDown, RepeatDown, Up};
    for (size_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(recorder.log[index].wParam, static_cast<WPARAM>(VK_NEXT));
        EXPECT_EQ(recorder.log[index].lParam, expected[index]);
        // The state recorded with each message belongs to that message: down (negative) for the
        // three key-downs, up for the release, although all four were queued before the pump.
        EXPECT_EQ(recorder.log[index].keyState < 0, index < 3);
    }
}

// Alt with a key, and F10, reach no window; their key state still follows the device, and the
// first key after Alt's release is an ordinary key again. With Ctrl held (AltGr) keys are keys.
TEST_F(WindowInputTest, SystemKeysReachNoWindow)
{
    createShown();
    headlessKeyDown(VK_MENU);
    headlessKeyDown('X');
    // No message will carry this key, so its state changes at once. An ordinary key's state waits
    // until its message is taken.
    EXPECT_LT(GetKeyState('X'), 0);
    headlessKeyUp('X');
    headlessKeyUp(VK_MENU);
    headlessKeyPress(0x79); // F10
    headlessKeyPress('Y');
    // Ctrl goes down first, which makes the Alt after it an ordinary key-down as well. Alt pressed
    // alone, as above, reaches no window.
    headlessKeyDown(VK_CONTROL);
    headlessKeyDown(VK_MENU);
    headlessKeyPress('Z');
    headlessPump();
    std::vector<WPARAM> keys;
    for (const Recorded& entry : only(WM_KEYDOWN)) {
        keys.push_back(entry.wParam);
    }
    EXPECT_EQ(keys, (std::vector<WPARAM>{'Y', VK_CONTROL, VK_MENU, 'Z'}));
    // Y carries the bits of a plain first press, with no trace of the Alt released before it.
    EXPECT_EQ(only(WM_KEYDOWN)[0].lParam, FirstDown);
    EXPECT_GE(GetKeyState('X'), 0);
}

// A character follows its key as WM_CHAR; with Alt alone held it is dropped as the key is, and
// with Ctrl and Alt (AltGr) it arrives.
TEST_F(WindowInputTest, CharactersArriveUnlessAltAloneIsHeld)
{
    createShown();
    headlessType(L"a");
    headlessKeyDown(VK_MENU);
    headlessType(L"b");
    headlessKeyUp(VK_MENU);
    // The same Alt that dropped the b lets the @ through once Ctrl is held with it.
    headlessKeyDown(VK_CONTROL);
    headlessKeyDown(VK_MENU);
    headlessType(L"@");
    headlessPump();
    std::vector<WPARAM> characters;
    for (const Recorded& entry : only(WM_CHAR)) {
        characters.push_back(entry.wParam);
    }
    EXPECT_EQ(characters, (std::vector<WPARAM>{'a', '@'}));
}

// The low bit of the key state is the toggle and the sign bit says whether the key is held. Caps
// Lock may be on while its key is up, so the two are checked apart.
TEST_F(WindowInputTest, CapsLockToggles)
{
    createShown();
    headlessCapsLock(true);
    // The change travels through the queue like any key and shows only after the pump.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    headlessPump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    EXPECT_GE(GetKeyState(VK_CAPITAL), 0);
    // The call sets a state rather than flipping it: asking for on a second time leaves it on.
    headlessCapsLock(true);
    headlessPump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    headlessCapsLock(false);
    headlessPump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    // A device that reports the state itself: its key-downs no longer flip it.
    feedKeyToggled(VK_CAPITAL, true);
    // A reported toggle takes effect without a pump.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    // If key-downs still flipped the toggle, this press would turn it off.
    feedKey(VK_CAPITAL, true, false);
    feedKey(VK_CAPITAL, false, false);
    headlessPump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
}

// The client area starts at (103, 72) on the screen, so the first move lands at client (10, 20).
// Waiting moves merge into one message holding the last place inside the client area.
TEST_F(WindowInputTest, PointerMovesInClientCoordinatesAndCoalesce)
{
    createShown();
    headlessMovePointer(103 + 10, 72 + 20);
    POINT cursor{};
    // The cursor position follows the device at once, before any message is taken.
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 113);
    EXPECT_EQ(cursor.y, 92);
    headlessMovePointerToClient(11, 21);
    headlessMovePointerToClient(899, 618);
    headlessMovePointer(200, 60);   // on the caption
    // 1006 - 103 is 903, past the last column 899. The move makes no message and does not replace
    // the waiting one, yet GetCursorPos reports it afterwards.
    headlessMovePointer(1006, 100); // right of the client area
    headlessPump();
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_MOUSEMOVE}));
    EXPECT_EQ(recorder.log[0].lParam, MAKELPARAM(899, 618));
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 1006);
}

// With capture, the window gets moves and releases from anywhere, in client coordinates that may
// be negative or beyond its size. The button messages between the moves keep them from merging.
TEST_F(WindowInputTest, CaptureKeepsPointerInputOutsideTheClientArea)
{
    const HWND window = createShown();
    EXPECT_EQ(SetCapture(window), nullptr);
    headlessMovePointerToClient(50, 50);
    headlessButtonDown(MouseButton::Right);
    headlessMovePointer(200, 60);
    headlessButtonUp(MouseButton::Right);
    headlessMovePointer(2000, 900);
    headlessPump();
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_MOUSEMOVE,
                                             WM_RBUTTONUP, WM_MOUSEMOVE}));
    // The button is already up when the pump runs, so the flag tells the state at the time of the
    // move, not at delivery.
    EXPECT_EQ(recorder.log[2].wParam, 0x0002u); // right button held
    // 200 - 103 is 97 and 60 - 72 is -12. Read as an unsigned word, -12 would come out as 65524,
    // hence the signed helpers.
    EXPECT_EQ(lowSigned(recorder.log[2].lParam), 97);
    EXPECT_EQ(highSigned(recorder.log[2].lParam), -12);
    EXPECT_EQ(lowSigned(recorder.log[4].lParam), 1897);
    EXPECT_EQ(highSigned(recorder.log[4].lParam), 828);

    recorder.log.clear();
    ReleaseCapture();
    // WM_CAPTURECHANGED is sent from within ReleaseCapture, so it is logged before any pump. Its
    // lParam of 0 names no new owner.
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_CAPTURECHANGED}));
    EXPECT_EQ(recorder.log[0].lParam, 0);
    // The place on the caption that gave messages under capture now gives none.
    headlessMovePointer(200, 60);
    headlessButtonDown(MouseButton::Right);
    headlessButtonUp(MouseButton::Right);
    headlessPump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_CAPTURECHANGED}));
}

// Quick presses at one place stay presses of their button: no double-click message is made, so
// every right-button press can start a drag.
TEST_F(WindowInputTest, QuickPressesAreEachAPress)
{
    createShown();
    headlessMovePointerToClient(10, 10);
    // No time is advanced and the pointer stays put between the rounds, which is when a double
    // click would be made.
    for (int press = 0; press < 2; ++press) {
        headlessButtonDown(MouseButton::Left);
        headlessButtonUp(MouseButton::Left);
        headlessButtonDown(MouseButton::Right);
        headlessButtonUp(MouseButton::Right);
    }
    headlessPump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                             WM_RBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONDOWN,
                                             WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
}

// Each turn stays a message of its own: merged, -120 and 240 would arrive as a single 120.
TEST_F(WindowInputTest, WheelDeltaInTheHighWord)
{
    createShown();
    headlessMovePointerToClient(5, 6);
    headlessWheel(-120);
    headlessWheel(240);
    headlessPump();
    const std::vector<Recorded> wheels = only(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 2u);
    // The macro reads the high word as a signed short, so turning back stays negative.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -120);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[1].wParam), 240);
    // Client (5, 6) is (108, 78) on the screen. Wheel messages use screen coordinates, unlike the
    // other pointer messages.
    EXPECT_EQ(wheels[0].lParam, MAKELPARAM(108, 78)); // screen coordinates
}

// The A typed without focus is lost, not kept for later. Pointer moves need no focus, and a press
// in the client area brings it back, with WM_SETFOCUS ahead of the button message.
TEST_F(WindowInputTest, FocusDecidesWhereKeysGo)
{
    createShown();
    headlessFocusLoss();
    headlessKeyPress('A');
    headlessFocusGain();
    headlessKeyPress('B');
    headlessFocusLoss();
    headlessMovePointerToClient(10, 10);
    headlessButtonDown(MouseButton::Left);
    headlessPump();
    EXPECT_EQ(messages(),
              (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS, WM_KEYDOWN, WM_KEYUP, WM_KILLFOCUS,
                                 WM_MOUSEMOVE, WM_SETFOCUS, WM_LBUTTONDOWN}));
    EXPECT_EQ(recorder.log[2].wParam, static_cast<WPARAM>('B'));
}

// Adds a drop helper to the window fixture. A handle it returns stays in use until the test passes
// it to DragFinish.
class DropTest : public WindowTest
{
  protected:
    // Drops the paths and returns the handle the window received (null: none arrived).
    HDROP drop(const wchar_t* const* paths, int count)
    {
        // Messages of earlier drops would otherwise be counted with this one.
        recorder.log.clear();
        if (!headlessDropFiles(paths, count)) {
            return nullptr;
        }
        headlessPump();
        const std::vector<Recorded> drops = only(WM_DROPFILES);
        return drops.size() == 1 ? reinterpret_cast<HDROP>(drops[0].wParam) : nullptr;
    }
};

// DragQueryFileW has three uses: index 0xFFFFFFFF counts the paths, a null buffer asks for a
// length, and a buffer receives a copy of at most its capacity.
TEST_F(DropTest, QueriesCountLengthAndBoundedCopies)
{
    createShown();
    const wchar_t* paths[] = {L"/tmp/a.log", L"/var/log/\u00fcn\u00efcode.log"};
    const HDROP handle = drop(paths, 2);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(DragQueryFileW(handle, 0xFFFFFFFF, nullptr, 0), 2u);
    // Lengths count characters without the terminator: 9 for the folder and 11 for the name,
    // although the two accented letters take two bytes each in UTF-8.
    EXPECT_EQ(DragQueryFileW(handle, 1, nullptr, 0), 20u);
    wchar_t buffer[65]; // one past the largest capacity, to see what is left untouched
    EXPECT_EQ(DragQueryFileW(handle, 1, buffer, 64), 20u);
    EXPECT_STREQ(buffer, paths[1]);

    struct Case {
        UINT capacity;
        UINT copied;
        const wchar_t* text;
    };
    // The capacity includes the terminator. The path has 10 characters, so 11 holds it whole, 10
    // cuts it to 9, and 1 leaves room for the terminator alone.
    const Case cases[] = {{64, 10, L"/tmp/a.log"},
                          {11, 10, L"/tmp/a.log"},
                          {10, 9, L"/tmp/a.lo"},
                          {4, 3, L"/tm"},
                          {1, 0, L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        std::wmemset(buffer, L'#', 65);
        EXPECT_EQ(DragQueryFileW(handle, 0, buffer, c.capacity), c.copied);
        EXPECT_STREQ(buffer, c.text);
        // The element just past the capacity must keep its mark.
        EXPECT_EQ(buffer[c.capacity], L'#');
    }
    std::wmemset(buffer, L'#', 65);
    // With no room at all, not even a terminator is written.
    EXPECT_EQ(DragQueryFileW(handle, 0, buffer, 0), 0u);
    EXPECT_EQ(buffer[0], L'#');
    EXPECT_EQ(DragQueryFileW(handle, 2, buffer, 64), 0u);
    DragFinish(handle);
    // A finished handle answers as if it held no paths.
    EXPECT_EQ(DragQueryFileW(handle, 0xFFFFFFFF, nullptr, 0), 0u);
}

// Of seventeen paths, the one with index 16 is left out and index 15 is the last kept.
TEST_F(DropTest, KeepsSixteenWholePathsAtMost)
{
    createShown();
    std::wstring names[17];
    const wchar_t* paths[17];
    for (int index = 0; index < 17; ++index) {
        names[index] = L"/logs/" + std::to_wstring(index);
        paths[index] = names[index].c_str();
    }
    const HDROP many = drop(paths, 17);
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(DragQueryFileW(many, 0xFFFFFFFF, nullptr, 0), 16u);
    wchar_t buffer[16];
    DragQueryFileW(many, 15, buffer, 16);
    EXPECT_STREQ(buffer, L"/logs/15");
    DragFinish(many);

    // A path of 2048 characters has no room for its terminator. It is left out whole, and the path
    // after it moves up to index 0.
    const std::wstring tooLong(2048, L'x');
    const wchar_t* mixed[] = {tooLong.c_str(), L"/a"};
    const HDROP kept = drop(mixed, 2);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(DragQueryFileW(kept, 0xFFFFFFFF, nullptr, 0), 1u);
    EXPECT_EQ(DragQueryFileW(kept, 0, nullptr, 0), 2u);
    DragFinish(kept);
    // When no path is left, the window gets no message at all.
    EXPECT_EQ(drop(mixed, 1), nullptr);
}

TEST_F(DropTest, OnlyWindowsThatAcceptFilesAndWhileHandlesAreFree)
{
    const HWND refusing = create(WS_CAPTION, 0);
    ShowWindow(refusing, SW_SHOW);
    const wchar_t* paths[] = {L"/tmp/a.log"};
    EXPECT_EQ(drop(paths, 1), nullptr);
    // The refusing window goes first, so that the drops below can only meet the accepting one.
    DestroyWindow(refusing);

    createShown();
    // Four drops can be held at once. A fifth is refused until one of them is finished.
    HDROP held[4];
    for (HDROP& handle : held) {
        handle = drop(paths, 1);
        ASSERT_NE(handle, nullptr);
    }
    EXPECT_EQ(drop(paths, 1), nullptr);
    DragFinish(held[2]);
    // The freed handle is used again with the same value, so a copy kept after DragFinish would
    // refer to the new drop.
    EXPECT_EQ(drop(paths, 1), held[2]);
}

} // namespace
