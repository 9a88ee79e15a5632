// The window procedure's unpacking of message parameters: the size message's two halves
// and the wheel's signed high word, one line per message whatever the turn.
#include <string>

#include "app/window_proc.h"
#include "paging/page_loader.h"
#include "state/viewer_state.h"
#include "support/fixture.h"

namespace
{

// Ten lines "Ln\n", 3 bytes each.
std::string tenLines()
{
    std::string text;
    for (char digit = '0'; digit <= '9'; ++digit)
        text += std::string("L") + digit + "\n";
    return text;
}

} // namespace

class WindowProc : public ViewerTest
{
  protected:
    void showPageAtLine(int line)
    {
        showFile(temp.write("lines.txt", tenLines()));
        viewer().layout.rowCount = 4;
        viewer().page.pageStart = static_cast<FileOffset>(line) * 3;
        viewer().page.loadMode = LoadMode::Reload;
        loadPage();
    }
};

TEST_F(WindowProc, SizeTakesWidthFromTheLowAndHeightFromTheHighWord)
{
    EXPECT_EQ(windowProc(nullptr, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1920, 1000)), 0);
    EXPECT_EQ(viewer().layout.columnCount, 191);
    EXPECT_EQ(viewer().layout.rowCount, 52);
}

TEST_F(WindowProc, TheWheelMovesOneLinePerMessage)
{
    struct WheelCase {
        const char* name;
        short delta;
        FileOffset expectedStart;
    };
    const WheelCase cases[] = {
        {"a notch towards the user", -120, 15},
        {"three notches at once", -360, 15},
        {"a small turn", -1, 15},
        {"a notch away from the user", 120, 9},
        {"no turn", 0, 12},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showPageAtLine(4);
        const WPARAM wParam = MAKEWPARAM(0, static_cast<WORD>(c.delta));
        EXPECT_EQ(windowProc(nullptr, WM_MOUSEWHEEL, wParam, 0), 0);
        EXPECT_EQ(viewer().page.pageStart, c.expectedStart);
    }
}
