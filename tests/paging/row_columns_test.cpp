// Columns of stored rows in a UTF-8 file: the widest row of a load and the end of the cursor
// row count characters' columns; other files count bytes as before.
#include <string>

#include "paging/column_moves.h"
#include "paging/paging_fixture.h"
#include "paging/row_columns.h"

using namespace paging_test;

namespace
{

using RowColumns = ViewerTest;

std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += piece;
    return text;
}

TEST_F(RowColumns, TheWidestRowCountsColumnsInAUtf8File)
{
    // 100 two-byte letters, 40 wide characters (120 bytes, 80 columns), a short ASCII row.
    const std::string text =
        repeated("\xC3\xBC", 100) + "\n" + repeated("\xE6\x97\xA5", 40) + "\n" + "short\n";
    struct Case {
        bool utf8;
        uint64_t widest;
    };
    for (const Case c : {Case{true, 100}, Case{false, 200}}) {
        SCOPED_TRACE(c.utf8);
        resetViewerState();
        showFile(temp.write("rows.log", text));
        viewer().document.utf8 = c.utf8;
        loadAt(0);
        EXPECT_EQ(viewer().page.widestRow, c.widest);
    }
}

TEST_F(RowColumns, EndOnACursorRowGoesToTheEndOfItsColumns)
{
    // 120 wide characters: 360 bytes, 240 columns; 89 visible columns.
    const std::string text = repeated("\xE6\x97\xA5", 120) + "\n";
    struct Case {
        bool utf8;
        int32_t offset;
    };
    for (const Case c : {Case{true, 240 - 89}, Case{false, 360 - 89}}) {
        SCOPED_TRACE(c.utf8);
        resetViewerState();
        showFile(temp.write("wide.log", text));
        viewer().document.utf8 = c.utf8;
        loadAt(0);
        viewer().layout.cursorRow = 0;
        scrollEnd();
        EXPECT_EQ(viewer().layout.columnOffset, c.offset);
    }
}

TEST_F(RowColumns, ARowNeverLoadedHasNoColumns)
{
    EXPECT_EQ(rowColumns(9), -2) << "the bytes' rule: rowLength - 2";
    viewer().document.utf8 = true;
    EXPECT_EQ(rowColumns(9), 0);
}

} // namespace
