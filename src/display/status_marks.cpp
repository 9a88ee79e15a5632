// The mode marks of the status line: "UTF-8" while the shown file is shown as UTF-8 text.
#include "display/status_marks.h"

#include "display/status_bar.h"
#include "state/viewer_state.h"

const char Utf8Mark[] = "UTF-8";

int32_t statusMarkLimit(int32_t columnCount)
{
    return columnCount / 2 - 14;
}

int32_t placeStatusMark(char* line, int32_t column, int32_t limit, const char* text)
{
    if (text[0] == '\0')
        return column;
    if (column > StatusMarkColumn)
        ++column;
    return placeStatusText(line, column, limit, text);
}

void placeStatusMarks(char* line, int32_t columnCount)
{
    if (viewer().document.utf8)
        placeStatusMark(line, StatusMarkColumn, statusMarkLimit(columnCount), Utf8Mark);
}
