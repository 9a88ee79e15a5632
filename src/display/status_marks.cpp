// The mode marks of the status line: "follow" while F5 keeps the page at the file's end.
#include "display/status_marks.h"

#include "display/status_bar.h"
#include "state/viewer_state.h"

const char FollowMark[] = "follow";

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
    if (viewer().follow.on)
        placeStatusMark(line, StatusMarkColumn, statusMarkLimit(columnCount), FollowMark);
}
