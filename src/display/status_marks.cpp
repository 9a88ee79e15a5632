// The mode marks of the status line: "UTF-8" while the shown file is shown as UTF-8 text,
// "follow" while F5 keeps the page at the file's end, "any case" while F6 folds case, and the
// filter view's mark while F4 or Shift+F4 shows only some rows.
#include "display/status_marks.h"

#include "display/status_bar.h"
#include "search/filter_view.h"
#include "state/viewer_state.h"

const char Utf8Mark[] = "UTF-8";
const char FollowMark[] = "follow";
const char AnyCaseMark[] = "any case";

int32_t placeStatusMark(char* line, int32_t column, int32_t limit, const char* text)
{
    if (text[0] == '\0')
        return column;
    if (column > StatusMarkColumn)
        ++column;
    return placeStatusText(line, column, limit, text);
}

int32_t placeStatusMarks(char* line, int32_t columnCount)
{
    const ViewerState& s = viewer();
    int32_t column = StatusMarkColumn;
    if (s.document.utf8)
        column = placeStatusMark(line, column, columnCount, Utf8Mark);
    if (s.follow.on)
        column = placeStatusMark(line, column, columnCount, FollowMark);
    if (s.search.anyCase)
        column = placeStatusMark(line, column, columnCount, AnyCaseMark);
    column = placeStatusMark(line, column, columnCount, filterMark());
    return column;
}
