// The application shell driven through the headless backend: start-up and the first
// paint, the two ways out of the loop, paints held off while busy, maximizing, restoring
// and resizing, key repeat, and the start-up's geometry and limits.
#include <filesystem>
#include <fstream>

#include "app/entry.h"
#include "app/main_window.h"
#include "app/window_proc.h"
#include "document/document_opening.h"
#include "paging/line_steps.h"
#include "scenario/scenario_support.h"
#include "state/text.h"

namespace fs = std::filesystem;

namespace
{

// Starts the viewer on small numbered files, feeds it keys, window messages and size changes, and
// checks the state, the row texts and the drawn pixels. A scenario starts with startOn() or
// startViewer(), queues input, and lets headlessPump() or runMessageLoop() work through it before
// looking at the result. Because the numbered lines carry their own index, a row's text tells
// which part of the file the page shows. The viewer state is shared, so scenarios that start twice
// reset it in between.
RECT clientRect()
{
    RECT client{};
    GetClientRect(headlessMainWindow(), &client);
    return client;
}

} // namespace

using AppScenario = ScenarioTest;

TEST_F(AppScenario, TheFirstPaintShowsThePage)
{
    ASSERT_TRUE(startOn(temp.write("five.txt", numberedLines(5, "line ", 4))));
    const ViewerState& s = viewer();
    EXPECT_FALSE(s.input.busy);
    EXPECT_NE(s.rowFont, nullptr);
    EXPECT_EQ(std::wstring(headlessTitle()), L"Tavrune: five.txt");
    const RECT client = clientRect();
    EXPECT_EQ(client.right, 900);
    EXPECT_EQ(client.bottom, 619);
    EXPECT_EQ(s.layout.captionHeight, 22);
    EXPECT_EQ(s.layout.borderWidth, 3);
    // The 619 rows of the client area, the caption's 22 and one border of 3 add up to 644.
    EXPECT_EQ(s.layout.windowHeight, 644);
    EXPECT_GT(headlessPresentCount(), 0);
    EXPECT_EQ(rowText(0), "line 0000");
    for (int32_t row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_GT(pixelsOtherThan(Black, rowBand(row)), 20) << "the row's text is drawn";
    }
    EXPECT_EQ(pixelsOtherThan(Black, rowBand(10)), 0) << "no text past the end of the file";
}

// Esc takes the window off the screen first, so the user never waits for the save's flushes;
// the save follows before the loop ends.
TEST_F(AppScenario, EscDestroysTheWindowThenSavesAndEndsTheLoopWithCode0)
{
    ASSERT_TRUE(startOn(temp.write("five.txt", numberedLines(5, "line ", 4))));
    headlessKeyPress(VK_ESCAPE);
    EXPECT_EQ(runMessageLoop(), 0);
    EXPECT_TRUE(std::filesystem::exists(configFile())) << "the configuration was saved";
    EXPECT_EQ(windowCount(), 0) << "Esc destroys the window";
    EXPECT_EQ(viewer().document.file, nullptr);
}

// The session's end (WM_ENDSESSION, which the X11 program sends when its display is gone or
// it is asked to stop) saves what Esc would have saved.
TEST_F(AppScenario, TheSessionsEndSavesAsEscWould)
{
    // Runs the same steps twice, once ended by the session and once by Esc, and compares the two
    // saved files byte for byte.
    const std::filesystem::path log = temp.write("many.txt", numberedLines(100, "line ", 4));
    ASSERT_TRUE(startOn(log));
    headlessKeyPress(VK_NEXT);
    type("line");
    headlessPump();
    feedSessionEnd();
    const std::string atSessionEnd = TempFolder::read(configFile());
    // The first run never goes through the message loop's end, so its document and font are
    // released by hand while the state still holds their handles.
    closeDocument();
    DeleteObject(viewer().rowFont);
    headlessStart();
    resetViewerState();
    // The second run must start without the first one's configuration, or it would begin from
    // saved values and the comparison would prove little.
    std::filesystem::remove(configFile());

    ASSERT_TRUE(startOn(log));
    headlessKeyPress(VK_NEXT);
    type("line");
    headlessKeyPress(VK_ESCAPE);
    EXPECT_EQ(runMessageLoop(), 0);
    EXPECT_EQ(TempFolder::read(configFile()), atSessionEnd);
    // Equal files alone could both lack the search text; finding it shows that the typed word was
    // really saved.
    EXPECT_NE(atSessionEnd.find("line"), std::string::npos) << atSessionEnd;
}

TEST_F(AppScenario, TheCloseBoxEndsTheLoopWithCode0)
{
    ASSERT_TRUE(startOn(temp.write("five.txt", numberedLines(5, "line ", 4))));
    headlessCloseBox();
    EXPECT_EQ(runMessageLoop(), 0);
    EXPECT_TRUE(std::filesystem::exists(configFile()));
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(AppScenario, APaintRequestedWhileBusyIsDeferredNotLost)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(100, "line ", 4))));
    const int presents = headlessPresentCount();
    // Set by hand in place of a long operation. The line step still moves the page start, but the
    // rows are loaded only by the paint, so row 0 keeps its old text.
    viewer().input.busy = true;
    lineDown();
    headlessPump();
    EXPECT_EQ(headlessPresentCount(), presents) << "nothing is painted while busy";
    EXPECT_EQ(rowText(0), "line 0000");

    // No new paint is requested after this; the one held off before has to arrive by itself.
    viewer().input.busy = false;
    headlessPump();
    EXPECT_GT(headlessPresentCount(), presents);
    EXPECT_EQ(rowText(0), "line 0001") << "the held-off paint loaded the moved page";
}

TEST_F(AppScenario, MaximizeThenRestoreKeepsTheMiddleLineInTheMiddle)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    headlessKeyPress(VK_NEXT);
    headlessKeyPress(VK_NEXT);
    headlessKeyPress(VK_INSERT);
    headlessPump();
    ASSERT_EQ(viewer().layout.cursorRow, 16);
    const std::string middle = rowText(16);
    ASSERT_EQ(middle, "line 0080");

    // The full-screen client area is 1920 x 1080: 56 rows of 191 columns.
    headlessMaximize();
    headlessPump();
    const ViewerState& s = viewer();
    EXPECT_EQ(s.layout.maximized, 1);
    EXPECT_EQ(s.layout.rowCount, 56);
    EXPECT_EQ(s.layout.columnCount, 191);
    EXPECT_EQ(s.layout.cursorRow, 28);
    EXPECT_EQ(rowText(28), middle);
    EXPECT_EQ(clientRect().right, 1920);
    EXPECT_EQ(clientRect().bottom, 1080);
    // A point far right of the short text, so it shows that the cursor's bar spans the widened
    // row.
    EXPECT_EQ(headlessPixel(1500, cellCenter(28, 0).y), CursorBackground);

    headlessRestore();
    headlessPump();
    EXPECT_EQ(s.layout.maximized, 0);
    EXPECT_EQ(s.layout.rowCount, 32);
    EXPECT_EQ(s.layout.cursorRow, 16);
    EXPECT_EQ(rowText(16), middle);
    EXPECT_EQ(clientRect().right, 900);
    EXPECT_EQ(clientRect().bottom, 619);
}

TEST_F(AppScenario, KeyRepeatOfDownBeforeAPaintMovesOneLine)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(100, "line ", 4))));
    // Five key-downs arrive with no paint between them and count as one step. After the paint the
    // next press moves again.
    headlessKeyDown(VK_DOWN, 5);
    headlessKeyUp(VK_DOWN);
    headlessPump();
    EXPECT_EQ(viewer().page.pageStart, numberedLineStart(1));
    EXPECT_EQ(rowText(0), "line 0001");
    headlessKeyPress(VK_DOWN);
    headlessPump();
    EXPECT_EQ(rowText(0), "line 0002");
}

TEST_F(AppScenario, AWindowPushedPastTheScreenEdgeKeepsItsLastPositivePosition)
{
    ASSERT_TRUE(startOn(temp.write("five.txt", numberedLines(5, "line ", 4))));
    headlessMoveWindow(100, 80);
    headlessPump();
    EXPECT_EQ(viewer().layout.windowLeft, 100);
    EXPECT_EQ(viewer().layout.windowTop, 80);
    // Each axis is judged by itself: the negative left is dropped and stays 100, while the top of
    // 30 is taken.
    headlessMoveWindow(-50, 30);
    headlessPump();
    EXPECT_EQ(viewer().layout.windowLeft, 100);
    EXPECT_EQ(viewer().layout.windowTop, 30);
    headlessMoveWindow(40, -10);
    headlessPump();
    EXPECT_EQ(viewer().layout.windowLeft, 40);
    EXPECT_EQ(viewer().layout.windowTop, 30);
}

TEST_F(AppScenario, LosingTheFocusForgetsAHeldCtrl)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    // No key-up for Ctrl ever follows, as when the key is released over another window.
    headlessKeyDown(VK_CONTROL);
    headlessFocusLoss();
    headlessFocusGain();
    headlessKeyPress(VK_NEXT);
    headlessPump();
    EXPECT_EQ(rowText(0), "line 0032") << "a plain page down, not the jump to the end";
}

TEST_F(AppScenario, TheWindowIsCentredOnTheScreenAtProcessStart)
{
    struct ScreenCase {
        int width;
        int height;
        int32_t left;
        int32_t top;
    };
    // (width - 902) / 2 and (height - 648) / 2, truncated toward zero on small screens.
    const ScreenCase cases[] = {
        {1920, 1080, 509, 216},
        {902, 648, 0, 0},
        {903, 650, 0, 1},
        {801, 601, -50, -23},
    };
    // The last case shows the rounding: (801 - 902) / 2 is -50.5 and gives -50, and (601 - 648) /
    // 2 is -23.5 and gives -23.
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        headlessStart(c.width, c.height);
        resetViewerState();
        EXPECT_EQ(viewer().layout.screenWidth, c.width);
        EXPECT_EQ(viewer().layout.screenHeight, c.height);
        EXPECT_EQ(viewer().layout.initialLeft, c.left);
        EXPECT_EQ(viewer().layout.initialTop, c.top);
    }
}

TEST_F(AppScenario, AClassThatCannotBeRegisteredStopsTheStartAtOnce)
{
    // Takes the viewer's class name first. A name can be registered only once, so the viewer's own
    // registration fails.
    WNDCLASSEXW taken{};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = DefWindowProcW;
    taken.lpszClassName = WindowClassName;
    ASSERT_NE(RegisterClassExW(&taken), 0);
    EXPECT_FALSE(startOn(temp.write("five.txt", numberedLines(5, "line ", 4))));
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(viewer().document.file, nullptr) << "nothing was opened";
    EXPECT_EQ(viewer().rowFont, nullptr);
}

// A path of 1100 characters opens the file it names; one past the path buffer opens nothing
// (cut, it could name another file) and the title names it.
TEST_F(AppScenario, LongCommandLinePaths)
{
    fs::path folder = temp.path();
    // Grows the path by folders of 100 characters, since a single name of that length would exceed
    // what file systems usually allow.
    while (folder.native().size() < 1100)
        folder /= std::string(100, 'd');
    fs::create_directories(folder);
    const fs::path log = folder / "app.log";
    std::ofstream(log) << "first line\n";
    ASSERT_GT(log.native().size(), 1100u);
    ASSERT_TRUE(startOn(log));
    EXPECT_NE(viewer().document.file, nullptr);
    EXPECT_EQ(rowText(0), "first line");
}

TEST_F(AppScenario, APathPastThePathBufferOpensNothingAndIsNamed)
{
    // The file need not exist, as the path is refused for its length. The quotes keep it one
    // argument, and the title takes the part after the last slash.
    const std::wstring commandLine = L"\"/" + std::wstring(3000, L'a') + L"/app.log\"";
    initProcessStartValues();
    ASSERT_TRUE(startViewer(nullptr, commandLine.c_str(), SW_SHOWNORMAL));
    headlessPump();
    EXPECT_EQ(viewer().document.file, nullptr) << "an empty page";
    EXPECT_EQ(std::wstring(headlessTitle()), L"Tavrune: app.log");
    EXPECT_EQ(viewer().document.exportPath[0], L'\0') << "and no export file";
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(AppScenario, AStoredMaximizedWindowStartsMaximizedAndRestoresToTheNormalSize)
{
    // Set before the start, as a value read from the configuration would be.
    viewer().layout.maximized = 1;
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    const ViewerState& s = viewer();
    EXPECT_EQ(s.layout.windowHeight, 644) << "measured at the normal size, before maximizing";
    EXPECT_EQ(clientRect().right, 1920);
    EXPECT_EQ(clientRect().bottom, 1080);
    EXPECT_EQ(s.layout.rowCount, 56);
    EXPECT_EQ(rowText(55), "line 0055");

    headlessRestore();
    headlessPump();
    EXPECT_EQ(s.layout.maximized, 0);
    EXPECT_EQ(s.layout.rowCount, 32);
    EXPECT_EQ(clientRect().right, 900);
    EXPECT_EQ(clientRect().bottom, 619);
}

// A start command that maximises or minimises must not distort the measured frame: the
// window comes back to 900 x 619 when the user restores it.
TEST_F(AppScenario, AMaximizedOrMinimizedStartCommandKeepsTheNormalSize)
{
    // Each command needs a fresh screen and state. The document is closed at the end of the round,
    // before the next reset drops its handle.
    for (int command : {SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED}) {
        SCOPED_TRACE(command);
        headlessStart();
        resetViewerState();
        ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4)), command));
        EXPECT_EQ(viewer().layout.windowHeight, 644);
        EXPECT_EQ(viewer().layout.captionHeight, 22);
        headlessRestore();
        headlessPump();
        EXPECT_EQ(clientRect().right, 900);
        EXPECT_EQ(clientRect().bottom, 619);
        EXPECT_EQ(viewer().layout.rowCount, 32);
        EXPECT_EQ(rowText(31), "line 0031");
        closeDocument();
    }
}

TEST_F(AppScenario, ARestoredSizeWhileTheWindowIsStillMaximizedIsIgnored)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    headlessMaximize();
    headlessPump();
    ASSERT_EQ(viewer().layout.rowCount, 56);
    // Sent straight to the window procedure while the window itself stays maximized. Going by the
    // message alone would cut the page to the 32 rows of 900 x 619.
    windowProc(headlessMainWindow(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(900, 619));
    EXPECT_EQ(viewer().layout.rowCount, 56);
    EXPECT_EQ(viewer().layout.maximized, 1);
}

// The user drags the border: the page grid follows the client area, the first row stays,
// maximizing and restoring come back to the size the user gave, and the window does not
// shrink below 40 columns of 5 rows.
TEST_F(AppScenario, AResizedWindowShowsTheRowsAndColumnsOfItsSize)
{
    ASSERT_TRUE(startOn(temp.write("many.txt", numberedLines(400, "line ", 4))));
    press(VK_DOWN, 3);
    const ViewerState& s = viewer();
    const auto expectGrid = [&s](int width, int height, int32_t rows, int32_t columns) {
        EXPECT_EQ(clientRect().right, width);
        EXPECT_EQ(clientRect().bottom, height);
        EXPECT_EQ(s.layout.rowCount, rows);
        EXPECT_EQ(s.layout.columnCount, columns);
    };
    headlessResizeWindow(1200, 800);
    headlessPump();
    expectGrid(1194, 775, 40, 118);
    EXPECT_EQ(rowText(0), "line 0003");
    EXPECT_EQ(rowText(39), "line 0042");
    EXPECT_EQ(s.layout.windowWidth, 1200);
    EXPECT_EQ(s.layout.windowHeight, 800);
    EXPECT_EQ(pixelsOtherThan(Black, RECT{0, rowTop(40), 1194, 775 - 22}), 0)
        << "nothing drawn between the last row and the status bar";
    // The strip is 18 pixels high, so more than 1194 * 9 means that over half of it is drawn.
    EXPECT_GT(pixelsOtherThan(Black, RECT{0, 775 - 22, 1194, 775 - 4}), 1194 * 9)
        << "the status bar moved to the new bottom";

    headlessMaximize();
    headlessPump();
    headlessRestore();
    headlessPump();
    expectGrid(1194, 775, 40, 118);

    // Asks for less than the minimum; the client area stops at 402 x 114, which is 5 rows of 40
    // columns.
    headlessResizeWindow(100, 100);
    headlessPump();
    expectGrid(402, 114, 5, 40);
}
