// Columns of stored rows, by the encoding the shown file was opened with.
#include "paging/row_columns.h"

#include "state/character_columns.h"
#include "state/viewer_state.h"

int64_t storedColumns(const char* bytes, int32_t stored)
{
    if (!viewer().document.utf8)
        return byteColumns(bytes, stored);
    return utf8Columns(bytes, stored);
}

int32_t rowColumns(int32_t row)
{
    const ViewerState& s = viewer();
    const int32_t stored = s.page.rowLength[row] - 2;
    if (stored < 0)
        return s.document.utf8 ? 0 : stored;
    return static_cast<int32_t>(storedColumns(s.page.rowText[row], stored));
}
