// A tick of the drag timer: at most one column and one line towards the armed directions,
// right before left and down before up, and nothing once the drag has ended.
// Fixture lines are 120 bytes and a line end, so line k starts at byte 121 k.
#include <string>

#include "mouse/drag_scrolling.h"
#include "mouse/edge_zones.h"
#include "paging/line_steps.h"
#include "paging/page_loader.h"
#include "state/viewer_state.h"
#include "support/fixture.h"

namespace
{

struct StepCase {
    const char* name;
    DragZones armed;
    bool dragScrolling;
    int32_t expectedOffset;
    int expectedLine;
};

constexpr FileOffset lineStart(int line)
{
    return static_cast<FileOffset>(line) * 121;
}

} // namespace

using DragScrollStep = ViewerTest;

TEST_F(DragScrollStep, MovesTowardsTheArmedDirections)
{
    const StepCase cases[] = {
        {"nothing armed", {false, false, false, false}, true, 5, 4},
        {"right", {true, false, false, false}, true, 6, 4},
        {"left", {false, true, false, false}, true, 4, 4},
        {"right wins over left", {true, true, false, false}, true, 6, 4},
        {"down", {false, false, true, false}, true, 5, 5},
        {"up", {false, false, false, true}, true, 5, 3},
        {"down wins over up", {false, false, true, true}, true, 5, 5},
        {"a corner moves diagonally", {true, false, true, false}, true, 6, 5},
        {"after the release", {true, false, true, false}, false, 5, 4},
    };
    std::string text;
    for (int line = 0; line < 10; ++line)
        text += std::string(120, static_cast<char>('a' + line)) + "\n";
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        showFile(temp.write("wide.txt", text));
        ViewerState& s = viewer();
        s.layout.rowCount = 4;
        s.page.pageStart = lineStart(4);
        s.page.loadMode = LoadMode::Reload;
        loadPage();
        s.layout.columnOffset = 5;
        s.input.dragScrolling = c.dragScrolling;
        s.input.dragTimerOn = true;
        s.input.dragRight = c.armed.right;
        s.input.dragLeft = c.armed.left;
        s.input.dragDown = c.armed.down;
        s.input.dragUp = c.armed.up;
        dragScrollStep(lineDown, lineUp);
        EXPECT_EQ(s.layout.columnOffset, c.expectedOffset);
        EXPECT_EQ(s.page.pageStart, lineStart(c.expectedLine));
        EXPECT_EQ(s.input.dragTimerOn, c.dragScrolling) << "the timer stops once the drag ended";
    }
}
