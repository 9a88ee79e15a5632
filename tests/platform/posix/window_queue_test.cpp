// The message queue: retrieval order (input, then quit, then paint, then timers),
// merged invalidation, timers on the fake clock, GetMessageW's ends, and painting calls.
#include "platform/posix/window_test_recorder.h"

namespace
{

using WindowQueueTest = WindowTest;

// Counts the calls of a timer callback. It must stay at 0, since such timers are refused.
int callbackTicks = 0;
void countTick(HWND, UINT, UINT_PTR, DWORD)
{
    ++callbackTicks;
}

// The message log shows only the kinds of message. This gives the keys as well, in the order they
// were handled.
std::vector<WPARAM> keysDown()
{
    std::vector<WPARAM> keys;
    for (const Recorded& entry : recorder.log) {
        if (entry.message == WM_KEYDOWN) {
            keys.push_back(entry.wParam);
        }
    }
    return keys;
}

// A backend whose device has a key waiting: it arrives at the first look, whatever else waits.
uint64_t deviceClock = 0;
// Set by a test to make the device deliver one key. deviceWait clears it, so later looks find
// nothing.
bool keyWaiting = false;
void deviceScreen(int* width, int* height, RECT* area)
{
    *width = 1926;
    *height = 1105;
    *area = RECT{0, 0, 1926, 1105};
}
uint64_t deviceClockMs()
{
    return deviceClock;
}
// Feeds the waiting key from inside the retrieval call, as a real device would, and returns at
// once whatever time it is given.
bool deviceWait(uint32_t)
{
    if (keyWaiting)
        feedKey('A', true, false);
    keyWaiting = false;
    return true;
}
// The remaining callbacks do nothing, so what a test sees comes from the clock and the wait alone.
void deviceQuiet(HWND, const Surface*) {}
void deviceCreated(HWND, const RECT*, LPCWSTR) {}
void deviceShown(HWND, bool) {}
void deviceMoved(HWND, const RECT*) {}
void deviceTitle(HWND, LPCWSTR) {}
void deviceDestroyed(HWND) {}
void deviceClaimed(HWND) {}
bool deviceFetch(HWND, wchar_t*, size_t)
{
    return false;
}
// The entries are matched by position and must follow the order of Backend's members. Several
// share a signature, so two swapped ones would still compile.
constexpr Backend Device = {deviceScreen,    deviceClockMs, deviceWait,  deviceQuiet,
                            deviceCreated,   deviceShown,   deviceMoved, deviceTitle,
                            deviceDestroyed, deviceClaimed, deviceFetch};

TEST_F(WindowQueueTest, DeviceInputIsTakenBeforeAWaitingPaintOrTimer)
{
    const HWND window = createShown();
    // The window is made on the headless backend. The switch must come before SetTimer, so that
    // the timer is measured on the device's clock.
    setBackend(&Device);
    SetTimer(window, 5, 10, nullptr);
    // The 10 ms of the timer have passed, so a tick and a paint both wait, and the key is not yet
    // queued when GetMessageW is called.
    deviceClock = 20;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
    keyWaiting = true;
    MSG message{};
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>('A'));
}

// The three kinds are made ready in the reverse of the expected order, so arrival alone could not
// give this result.
TEST_F(WindowQueueTest, InputInArrivalOrderBeforePaintBeforeTimer)
{
    const HWND window = createShown();
    SetTimer(window, 5, 10, nullptr);
    // Skipping time moves the clock without taking messages: the tick falls due but stays waiting.
    headlessSkipTime(10);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
    headlessKeyDown('A');
    headlessKeyDown('B');
    headlessPump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
    EXPECT_EQ(keysDown(), (std::vector<WPARAM>{'A', 'B'}));
}

// Input that arrives while another message is handled is still taken before the waiting paint.
TEST_F(WindowQueueTest, PaintOnlyWhenNothingElseWaits)
{
    const HWND window = createShown();
    // Makes the recorder press B while it handles the first A, when the paint is already waiting.
    recorder.keyOnFirstA = true;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
    headlessKeyDown('A');
    headlessPump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_PAINT}));
    EXPECT_EQ(keysDown(), (std::vector<WPARAM>{'A', 'B'}));
}

// The paint covers the box around all the marked areas: left 10 and bottom 20 come from the first,
// top 5 and right 40 from the second.
TEST_F(WindowQueueTest, ManyInvalidationsMergeIntoOnePaint)
{
    const HWND window = createShown();
    const RECT first{10, 10, 20, 20};
    const RECT second{30, 5, 40, 15};
    const RECT outside{2000, 2000, 2100, 2100};
    RedrawWindow(window, &first, nullptr, RDW_INVALIDATE);
    RedrawWindow(window, &second, nullptr, RDW_INVALIDATE);
    // This area lies wholly outside the 900 x 619 client and must not stretch the box.
    RedrawWindow(window, &outside, nullptr, RDW_INVALIDATE);
    RedrawWindow(window, &first, nullptr, RDW_INVALIDATE);
    headlessPump();
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_PAINT}));
    const RECT paint = recorder.log[0].paint;
    EXPECT_EQ(paint.left, 10);
    EXPECT_EQ(paint.top, 5);
    EXPECT_EQ(paint.right, 40);
    EXPECT_EQ(paint.bottom, 20);
    recorder.log.clear();
    // The first paint validated the window, so nothing comes back.
    headlessPump();
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(WindowQueueTest, InvalidatingMarksOnlyAndIgnoresMissingWindows)
{
    EXPECT_FALSE(RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE));
    // An address that belongs to no window is refused just as null is.
    EXPECT_FALSE(RedrawWindow(reinterpret_cast<HWND>(&recorder), nullptr, nullptr, RDW_INVALIDATE));
    const HWND window = createShown();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
    // RedrawWindow only marks the area. The paint waits for a pump.
    EXPECT_TRUE(recorder.log.empty());
    const HWND hidden = create();
    // Drops whatever creating the second window logged, leaving only what the pump delivers.
    recorder.log.clear();
    RedrawWindow(hidden, nullptr, nullptr, RDW_INVALIDATE);
    headlessPump();
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_PAINT}));
    EXPECT_EQ(recorder.log[0].window, window);
}

// An area left invalid makes a paint ready again at once. The pump must stop after one such paint
// instead of looping, and the next pump brings it back.
TEST_F(WindowQueueTest, UnvalidatedPaintEndsThePumpAndComesBack)
{
    const HWND window = createShown();
    recorder.validatePaint = false;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
    headlessPump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_PAINT}));
    recorder.validatePaint = true;
    headlessPump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_PAINT, WM_PAINT}));
}

// As on Windows, a window that never validates starves its timers; advancing must still end.
TEST_F(WindowQueueTest, AdvancingEndsWhenAPaintStarvesTheTimers)
{
    const HWND window = createShown();
    recorder.validatePaint = false;
    SetTimer(window, 5, 10, nullptr);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
    // Five periods pass, but the paint is ready again each time and goes before the timers.
    headlessAdvance(50);
    EXPECT_TRUE(only(WM_TIMER).empty());
    recorder.validatePaint = true;
    // No time passes here. The paint now validates, and the overdue periods arrive as a single
    // tick.
    headlessAdvance(0);
    EXPECT_EQ(only(WM_TIMER).size(), 1u);
}

// The period is exact: nothing at 9 ms, one tick at 10. Advancing delivers ticks as they fall due,
// so 100 ms more add ten, unlike skipping, which merges them.
TEST_F(WindowQueueTest, TimersFireOnlyWhenDue)
{
    const HWND window = createShown();
    EXPECT_EQ(SetTimer(window, 5, 10, nullptr), 5u);
    headlessAdvance(9);
    EXPECT_TRUE(only(WM_TIMER).empty());
    headlessAdvance(1);
    ASSERT_EQ(only(WM_TIMER).size(), 1u);
    EXPECT_EQ(only(WM_TIMER)[0].wParam, 5u);
    headlessAdvance(100);
    EXPECT_EQ(only(WM_TIMER).size(), 11u);
}

// Nine periods end within the 95 ms, yet one tick arrives. The next period counts from the moment
// that tick was taken: it falls due at 105, not at 100.
TEST_F(WindowQueueTest, TicksThatFallDueWhileBusyMerge)
{
    const HWND window = createShown();
    SetTimer(window, 5, 10, nullptr);
    headlessSkipTime(95);
    headlessPump();
    EXPECT_EQ(only(WM_TIMER).size(), 1u);
    headlessAdvance(9);
    EXPECT_EQ(only(WM_TIMER).size(), 1u);
    headlessAdvance(1);
    EXPECT_EQ(only(WM_TIMER).size(), 2u);
}

TEST_F(WindowQueueTest, SettingATimerAgainRestartsItAndKillingStopsIt)
{
    const HWND window = createShown();
    SetTimer(window, 10, 500, nullptr);
    SetTimer(window, 5, 10, nullptr);
    headlessAdvance(5);
    // Setting the same id at 5 ms moves the tick from 10 to 15, so at 14 there is still none.
    SetTimer(window, 5, 10, nullptr);
    headlessAdvance(9);
    EXPECT_TRUE(only(WM_TIMER).empty());
    headlessAdvance(1);
    ASSERT_EQ(only(WM_TIMER).size(), 1u);
    EXPECT_TRUE(KillTimer(window, 5));
    // The timer is already gone, so there is nothing left to stop.
    EXPECT_FALSE(KillTimer(window, 5));
    // 5 + 9 + 1 + 485 makes 500, when the other timer first falls due. Restarting and killing
    // timer 5 did not disturb it.
    headlessAdvance(485);
    ASSERT_EQ(only(WM_TIMER).size(), 2u);
    EXPECT_EQ(only(WM_TIMER)[1].wParam, 10u);
    EXPECT_EQ(headlessNow(), 500u);
}

// Timers belong to a window and tick as messages: one without a window or with a callback is
// refused rather than left silent.
TEST_F(WindowQueueTest, TimersWithoutAWindowOrWithACallbackAreRefused)
{
    const HWND window = createShown();
    // The counter is shared by the whole file, so it starts from 0 here.
    callbackTicks = 0;
    EXPECT_EQ(SetTimer(nullptr, 0, 20, nullptr), 0u);
    EXPECT_EQ(SetTimer(window, 7, 20, countTick), 0u);
    headlessAdvance(60);
    EXPECT_EQ(callbackTicks, 0);
    EXPECT_TRUE(messages().empty());
    // The refused call left no timer behind under its id.
    EXPECT_FALSE(KillTimer(window, 7));
}

// Quit is held apart from the queue: B is posted after PostQuitMessage and still comes first,
// while the paint has to wait until quit is taken.
TEST_F(WindowQueueTest, QuitComesAfterQueuedMessagesAndHeadlessNeverBlocks)
{
    const HWND window = createShown();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
    headlessKeyDown('A');
    PostQuitMessage(3);
    headlessKeyDown('B');
    MSG message{};
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>('A'));
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>('B'));
    EXPECT_FALSE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(static_cast<int>(message.wParam), 3);
    // Quit is given once, and retrieval goes on after it.
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_PAINT);
    // Dispatching lets the window validate. Otherwise the next call would return the paint again.
    DispatchMessageW(&message);
    SetTimer(window, 5, 10, nullptr);
    // Only a timer that is not yet due remains, and the fake clock does not move by itself.
    // Instead of waiting for ever, the call ends with WM_QUIT and code -1.
    EXPECT_FALSE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(static_cast<int>(message.wParam), -1);
}

// The pump takes the quit itself and does not count it as dispatched, so a second pump reports
// none.
TEST_F(WindowQueueTest, PumpReportsQuitAndItsCode)
{
    createShown();
    headlessKeyDown('A');
    PostQuitMessage(7);
    const HeadlessPump pump = headlessPump();
    EXPECT_TRUE(pump.quit);
    EXPECT_EQ(pump.exitCode, 7);
    EXPECT_EQ(pump.dispatched, 1);
    EXPECT_FALSE(headlessPump().quit);
}

// A key queued before the window is destroyed goes with it, and a key pressed when no window is
// left is dispatched to nobody.
TEST_F(WindowQueueTest, MessagesForADestroyedWindowAreDropped)
{
    const HWND window = createShown();
    headlessKeyDown('A');
    DestroyWindow(window);
    recorder.log.clear();
    EXPECT_EQ(headlessPump().dispatched, 0);
    headlessKeyDown('B');
    EXPECT_EQ(headlessPump().dispatched, 0);
}

// Pixels reach the screen when painting ends: once for the handled paint, and once more when a
// device context from GetDC is released.
TEST_F(WindowQueueTest, EndPaintAndReleaseDcPresent)
{
    const HWND window = createShown();
    const int before = headlessPresentCount();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
    headlessPump();
    EXPECT_EQ(headlessPresentCount(), before + 1);
    const HDC dc = GetDC(window);
    // GetDC may give no device context, and then there is no release to count.
    if (dc != nullptr) {
        EXPECT_EQ(ReleaseDC(window, dc), 1);
        EXPECT_EQ(headlessPresentCount(), before + 2);
    }
    PAINTSTRUCT paint{};
    EXPECT_EQ(BeginPaint(nullptr, &paint), nullptr);
}

// Showing asks for an erase: the class brush fills the client, and without a brush the paint
// is told the background is still to be erased.
TEST_F(WindowQueueTest, ShowingErasesWithTheClassBrush)
{
    const HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    // The class paints with this brush at each erase, so the brush is deleted only after the last
    // pump.
    registerClass(L"BrushWindow", 0, brush);
    const HWND plain = create();
    ShowWindow(plain, SW_SHOW);
    headlessPump();
    ASSERT_EQ(only(WM_ERASEBKGND).size(), 1u);
    const HWND brushed = create(WS_CAPTION, 0, L"BrushWindow");
    ShowWindow(brushed, SW_SHOW);
    headlessPump();
    ASSERT_EQ(only(WM_ERASEBKGND).size(), 2u);
    // The wParam of the erase is the device context. Without one nothing is filled, so the pixels
    // are compared only when it is there.
    if (only(WM_ERASEBKGND)[1].wParam != 0) {
        EXPECT_EQ(headlessPixel(0, 0, brushed), RGB(10, 20, 30));
        EXPECT_EQ(headlessPixel(899, 618, brushed), RGB(10, 20, 30));
    }
    // Column 900 is one past the client area.
    EXPECT_EQ(headlessPixel(900, 0, brushed), HeadlessInvalidColor);
    DeleteObject(brush);
}

} // namespace

// PeekMessageW takes what GetMessageW would, in the same order, but never waits: with only a
// timer that is not yet due it answers FALSE at once.
TEST_F(WindowQueueTest, PeekTakesInRetrievalOrderAndReturnsAtOnceWhenNothingIsReady)
{
    const HWND window = createShown();
    SetTimer(window, 5, 10, nullptr);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
    headlessKeyDown('A');
    headlessKeyUp('A');
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_KEYDOWN));
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_KEYUP));
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
    // The paint must be handled here: left invalid, it would be returned again ahead of the timer.
    DispatchMessageW(&message);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "the timer is not due";
    headlessSkipTime(10);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    PostQuitMessage(4);
    // PeekMessageW answers TRUE for WM_QUIT, where GetMessageW answers FALSE, so a loop built on
    // it has to look at the message itself.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(static_cast<int>(message.wParam), 4);
    // The quit was taken once, and the timer's next period has not passed.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

// The queue is empty when the call begins. Peeking still asks the device, whose wait callback
// queues the key in time for the same call to return it.
TEST_F(WindowQueueTest, PeekTakesDeviceInputThatHasArrived)
{
    createShown();
    setBackend(&Device);
    keyWaiting = true;
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_KEYDOWN));
}
