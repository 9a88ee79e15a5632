// The initial values of the state record.
#include "state/viewer_state.h"
#include "support/fixture.h"

using InitialState = ViewerTest;

// Pins the defaults that a freshly reset ViewerState holds in its layout, page and document parts,
// read before any file is opened, so a changed default fails here first.
TEST_F(InitialState, HasTheStartValues)
{
    const ViewerState& s = viewer();
    EXPECT_EQ(s.layout.rowCount, 32);
    EXPECT_EQ(s.layout.columnCount, 89);
    EXPECT_EQ(s.layout.lineLimit, 4096);
    EXPECT_EQ(s.layout.cursorRow, -1);
    EXPECT_EQ(s.layout.windowHeight, 644);
    EXPECT_EQ(s.layout.captionHeight, 22);
    EXPECT_EQ(s.layout.borderWidth, 3);
    EXPECT_TRUE(s.layout.percentJumps);
    EXPECT_EQ(s.page.loadMode, LoadMode::Initial);
    EXPECT_EQ(s.document.file, nullptr);
}
