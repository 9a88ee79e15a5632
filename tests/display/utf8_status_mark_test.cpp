// The status line's mark of a file shown as UTF-8.
#include <cstring>
#include <string>

#include "display/status_bar.h"
#include "display/status_marks.h"
#include "state/viewer_state.h"
#include "support/fixture.h"

namespace
{

using Utf8StatusMark = ViewerTest;

// Draws the status line from the current viewer state with both percentages at 100 and returns its
// first columns. The tests change the state between calls and compare these heads, which shows the
// mark keeping its column.
std::string statusHead(int32_t length)
{
    char line[StatusLineLength + 1];
    statusLine(100, 100, line);
    return std::string(line, static_cast<size_t>(length));
}

TEST_F(Utf8StatusMark, StandsAtTheMarkColumnWhileTheFileIsUtf8)
{
    EXPECT_EQ(statusHead(30), " 100% 100%                    ");
    viewer().document.utf8 = true;
    EXPECT_EQ(statusHead(30), " 100% 100%        UTF-8       ");
    viewer().document.sizeUnknown = true;
    viewer().document.unknownSizeHundredths = 100;
    // The size note ends in column 16, so one blank is left before the mark.
    EXPECT_EQ(statusHead(30), " 100% 100% (100%) UTF-8       ");
}

TEST_F(Utf8StatusMark, IsCutAtTheLastVisibleColumn)
{
    viewer().document.utf8 = true;
    // Of 20 columns only 18 and 19 are left for the mark, hence "UT".
    viewer().layout.columnCount = 20;
    EXPECT_EQ(statusHead(30), " 100% 100%        UT          ");
}

} // namespace
