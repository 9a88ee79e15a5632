// The mode marks of the status line: "UTF-8" while the shown file is shown as UTF-8 text, then
// "follow" while F5 keeps the page at the file's end, then the line-number mark in the room
// that is left.
#include "display/status_marks.h"

#include "display/line_mark.h"
#include "display/status_bar.h"
#include "state/viewer_state.h"

const char Utf8Mark[] = "UTF-8";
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
    const ViewerState& s = viewer();
    const int32_t limit = statusMarkLimit(columnCount);
    int32_t column = StatusMarkColumn;
    if (s.document.utf8)
        column = placeStatusMark(line, column, limit, Utf8Mark);
    if (s.follow.on)
        column = placeStatusMark(line, column, limit, FollowMark);
    if (s.document.file == nullptr)
        return;
    const int32_t room = limit - column - (column > StatusMarkColumn ? 1 : 0);
    char mark[StatusNoteCapacity];
    lineMarkText(shownLineFacts(), room, mark, sizeof mark);
    placeStatusMark(line, column, limit, mark);
}
