// Windows of the POSIX layer: creation messages, the virtual frame, moves and resizes, maximise,
// restore and minimise, destruction, classes and screen metrics, on the headless backend.
#include "platform/posix/window_test_recorder.h"

namespace
{

using WindowGeometryTest = WindowTest;

TEST_F(WindowGeometryTest, CreationSendsCreateSizeMoveAndStaysHidden)
{
    const HWND window = create();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(recorder.log[1].wParam, SIZE_RESTORED);
    // The client is the outer 906 x 644 less the frame: 906 - 6 = 900 and 644 - 25 = 619.
    EXPECT_EQ(recorder.log[1].lParam, MAKELPARAM(900, 619));
    // WM_MOVE carries the client's origin, not the window's: 3 for the left border and 22 for the
    // top added to 100, 50.
    EXPECT_EQ(recorder.log[2].lParam, MAKELPARAM(103, 72));
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE, 0);
    headlessPump();
    EXPECT_EQ(only(WM_PAINT).size(), 0u);
}

TEST_F(WindowGeometryTest, VirtualFrameBetweenOuterAndClient)
{
    struct Case {
        int width, height, clientWidth, clientHeight;
    };
    // The frame takes 6 from the width and 25 from the height, so 250 x 250 leaves 244 x 225 and 6
    // x 25 leaves nothing. For 2 x 3 the client stops at 0 x 0 instead of going negative, while
    // the outer rectangle keeps the size asked for.
    const Case cases[] = {{906, 644, 900, 619}, {250, 250, 244, 225}, {6, 25, 0, 0}, {2, 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const HWND window = CreateWindowExW(0, L"RecorderWindow", L"", WS_CAPTION, -40, 7, c.width,
                                            c.height, nullptr, nullptr, nullptr, nullptr);
        RECT client{};
        RECT outer{};
        ASSERT_TRUE(GetClientRect(window, &client));
        ASSERT_TRUE(GetWindowRect(window, &outer));
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.top, 0);
        EXPECT_EQ(client.right, c.clientWidth);
        EXPECT_EQ(client.bottom, c.clientHeight);
        EXPECT_EQ(outer.left, -40);
        EXPECT_EQ(outer.top, 7);
        EXPECT_EQ(outer.right, -40 + c.width);
        EXPECT_EQ(outer.bottom, 7 + c.height);
        DestroyWindow(window);
    }
}

// The start-up sequence: a 250 x 250 window, its non-client height from the client rectangle,
// then a resize without moving to 906 wide and 619 plus that height.
TEST_F(WindowGeometryTest, ResizeWithoutMovingSendsOnlySize)
{
    const HWND window = CreateWindowExW(0, L"RecorderWindow", L"", WS_CAPTION, 509, 207, 250, 250,
                                        nullptr, nullptr, nullptr, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    // This is 619 plus the non-client height, 250 - client.bottom, folded into one constant. With
    // client.bottom = 225 it gives 644.
    const int windowHeight = 869 - client.bottom;
    EXPECT_EQ(windowHeight, 644);
    recorder.log.clear();
    // SWP_NOMOVE makes the 0, 0 meaningless, so the window has to stay at 509, 207 and send no
    // WM_MOVE.
    SetWindowPos(window, nullptr, 0, 0, 906, windowHeight, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_SIZE}));
    EXPECT_EQ(recorder.log[0].lParam, MAKELPARAM(900, 619));
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 509);
    EXPECT_EQ(outer.top, 207);
    EXPECT_EQ(outer.right, 509 + 906);
    EXPECT_EQ(outer.bottom, 207 + 644);
}

TEST_F(WindowGeometryTest, SetWindowPosSendsWhatChanged)
{
    struct Case {
        const char* name;
        int x, y, width, height;
        UINT flags;
        std::vector<UINT> expected;
    };
    // Each case starts from a fresh window at 100, 50 of 906 x 644, and that is what "same place"
    // repeats. Zeros under SWP_NOSIZE are ignored, not applied, and a call that changes both sends
    // the move before the size.
    const Case cases[] = {
        {"move only", 20, 30, 0, 0, SWP_NOSIZE, {WM_MOVE}},
        {"same place", 100, 50, 906, 644, 0, {}},
        {"move and resize", 0, 0, 500, 400, 0, {WM_MOVE, WM_SIZE}},
        {"size flag ignores the new position", 5, 5, 906, 700, SWP_NOMOVE, {WM_SIZE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND window = create();
        recorder.log.clear();
        SetWindowPos(window, nullptr, c.x, c.y, c.width, c.height, c.flags | SWP_NOZORDER);
        EXPECT_EQ(messages(), c.expected);
        DestroyWindow(window);
    }
    const HWND window = create();
    recorder.log.clear();
    SetWindowPos(window, nullptr, -10, -20, 306, 225, 0);
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    // The client origin is -10 + 3 = -7 and -20 + 22 = 2. Each half of lParam is 16 bits wide, so
    // it must be read as signed; unsigned, -7 would appear as 65529.
    EXPECT_EQ(lowSigned(recorder.log[0].lParam), -7);
    EXPECT_EQ(highSigned(recorder.log[0].lParam), 2);
    EXPECT_EQ(recorder.log[1].lParam, MAKELPARAM(300, 200));
}

TEST_F(WindowGeometryTest, MaximizeFillsWorkAreaAndRestoreReturns)
{
    const HWND window = create();
    recorder.log.clear();
    ShowWindow(window, SW_SHOWMAXIMIZED);
    const std::vector<Recorded> sizes = only(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SIZE_MAXIMIZED);
    // The outer window fills the 1926 x 1105 work area, and the frame leaves 1926 - 6 by 1105 - 25
    // for the client.
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(1920, 1080));
    // The style was read inside the window procedure, so this shows that both bits are already set
    // when WM_SIZE arrives, not merely after ShowWindow returns.
    EXPECT_NE(sizes[0].style & WS_MAXIMIZE, 0);
    EXPECT_NE(sizes[0].style & WS_VISIBLE, 0);
    ASSERT_EQ(only(WM_MOVE).size(), 1u);
    EXPECT_EQ(only(WM_MOVE)[0].lParam, MAKELPARAM(3, 22));
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right, 1926);
    EXPECT_EQ(outer.bottom, 1105);

    recorder.log.clear();
    ShowWindow(window, SW_RESTORE);
    ASSERT_EQ(only(WM_SIZE).size(), 1u);
    EXPECT_EQ(only(WM_SIZE)[0].wParam, SIZE_RESTORED);
    EXPECT_EQ(only(WM_SIZE)[0].lParam, MAKELPARAM(900, 619));
    EXPECT_EQ(only(WM_SIZE)[0].style & WS_MAXIMIZE, 0);
    // Restoring brings back the rectangle from before the maximise: the client at 103, 72 again,
    // and the outer bottom at 50 + 644 = 694.
    EXPECT_EQ(only(WM_MOVE)[0].lParam, MAKELPARAM(103, 72));
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.bottom, 694);
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE, 0);
}

TEST_F(WindowGeometryTest, MaximizeTwiceAndRestoreNormalSendNothing)
{
    const HWND window = createShown();
    // The window is already shown at its normal size, so a restore has nothing to change and must
    // send no message, not even a repeated WM_SIZE.
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(recorder.log.empty());
    ShowWindow(window, SW_MAXIMIZE);
    recorder.log.clear();
    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(WindowGeometryTest, MinimizeAndRestoreReturnToTheStateBefore)
{
    const HWND window = createShown();
    ShowWindow(window, SW_MAXIMIZE);
    recorder.log.clear();
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_EQ(only(WM_SIZE).size(), 1u);
    EXPECT_EQ(only(WM_SIZE)[0].wParam, SIZE_MINIMIZED);
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_MINIMIZE, 0);
    recorder.log.clear();
    // The window was maximised before it was minimised, so one restore leads back to that state
    // and reports SIZE_MAXIMIZED, not SIZE_RESTORED. Minimising therefore must not forget the
    // earlier state.
    ShowWindow(window, SW_RESTORE);
    ASSERT_EQ(only(WM_SIZE).size(), 1u);
    EXPECT_EQ(only(WM_SIZE)[0].wParam, SIZE_MAXIMIZED);
    EXPECT_EQ(only(WM_SIZE)[0].lParam, MAKELPARAM(1920, 1080));
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE, 0);
}

TEST_F(WindowGeometryTest, ScreenMetricsAndMaximisedClientFollowTheHeadlessScreen)
{
    // The two numbers are the client size of a maximised window, not the outer size; the
    // full-screen metrics report the same pair.
    headlessStart(1280, 1000);
    // The backend was started again after SetUp, so the class is registered anew for the create
    // below.
    registerClass(L"RecorderWindow", CS_DBLCLKS, nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 1000);
    const HWND window = create();
    ShowWindow(window, SW_MAXIMIZE);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 1280);
    EXPECT_EQ(client.bottom, 1000);
}

TEST_F(WindowGeometryTest, CaptionButtonsAndUserMovesWaitTheirTurnInTheQueue)
{
    const HWND window = createShown();
    headlessKeyPress(VK_DOWN);
    headlessMaximize();
    headlessMoveWindow(0, 0);
    // The key press, the maximise and the move are only queued; nothing reaches the window before
    // the pump.
    EXPECT_TRUE(recorder.log.empty());
    headlessPump();
    std::vector<UINT> kinds = messages();
    ASSERT_GE(kinds.size(), 4u);
    EXPECT_EQ(kinds[0], WM_KEYDOWN);
    EXPECT_EQ(kinds[1], WM_KEYUP);
    EXPECT_EQ(kinds[2], WM_MOVE);
    EXPECT_EQ(kinds[3], WM_SIZE);
    EXPECT_EQ(only(WM_MOVE).size(), 1u); // a maximised window is not dragged

    headlessRestore();
    headlessMoveWindow(200, 100);
    // Cleared before the pump, so the counts below cover just the restore and the drag.
    recorder.log.clear();
    headlessPump();
    // The first move comes from the restore, the second from the drag to 200, 100, whose client
    // origin is 203, 122. The drag keeps the size, so the single WM_SIZE belongs to the restore.
    ASSERT_EQ(only(WM_MOVE).size(), 2u);
    EXPECT_EQ(only(WM_MOVE)[1].lParam, MAKELPARAM(203, 122));
    EXPECT_EQ(only(WM_SIZE).size(), 1u);
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 200);
    EXPECT_EQ(outer.top, 100);
    EXPECT_EQ(outer.right, 1106);
}

TEST_F(WindowGeometryTest, CloseBoxDestroysThroughTheDefaultProcedure)
{
    const HWND window = createShown();
    SetTimer(window, 5, 10, nullptr);
    headlessCloseBox();
    headlessPump();
    // recordingProc passes WM_CLOSE on to DefWindowProcW, which destroys the window, and so
    // WM_DESTROY follows without any call from the test.
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    RECT rect{};
    EXPECT_FALSE(GetClientRect(window, &rect));
    // UINT64_MAX means that no timer is pending: the one set above went away with its window,
    // though nobody killed it.
    EXPECT_EQ(nextTimerDueMs(), UINT64_MAX);
    EXPECT_EQ(headlessMainWindow(), nullptr);
    EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(WindowGeometryTest, WindowCreatedVisibleIsShownAndPainted)
{
    // No ShowWindow call follows; WS_VISIBLE at creation has to be enough, and the first paint
    // covers the whole 900 x 619 client.
    const HWND window = create(WS_CAPTION | WS_VISIBLE);
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE, 0);
    headlessPump();
    ASSERT_EQ(only(WM_PAINT).size(), 1u);
    const RECT paint = only(WM_PAINT)[0].paint;
    EXPECT_EQ(paint.right, 900);
    EXPECT_EQ(paint.bottom, 619);
}

TEST_F(WindowGeometryTest, ClassesAndTitles)
{
    // SetUp has already registered this name, so a second registration yields no atom.
    EXPECT_EQ(registerClass(L"RecorderWindow", 0, nullptr), 0);
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    const HWND window = create();
    EXPECT_STREQ(headlessTitle(), L"Recorder");
    EXPECT_TRUE(SetWindowTextW(window, L"big.log - Viewer"));
    EXPECT_STREQ(headlessTitle(), L"big.log - Viewer");
    EXPECT_NE(LoadIconW(nullptr, MAKEINTRESOURCEW(1000)), nullptr);
    EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
}

} // namespace
