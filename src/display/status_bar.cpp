// The decisions of the status bar: how far through the file and through the widest row the
// view is, the status line that shows both, the search line, and the gradient behind them.
// Percentages are whole numbers 0..100; no platform calls here.
#include "display/status_bar.h"

#include <cstdio>

#include "display/status_marks.h"
#include "search/find_running.h"
#include "search/goto_prompt.h"
#include "search/matching.h"
#include "state/status_note.h"
#include "state/viewer_state.h"

const wchar_t AuthorCredit[] = L"Halvorsen K";
const wchar_t YearSpan[] = L"2025-2026";

namespace
{

// Formats a percentage with its last digit at lastDigit and the percent sign after it.
void placePercent(char* line, int lastDigit, int32_t value)
{
    char digits[4] = {};
    int n = std::snprintf(digits, sizeof digits, "%d", value);
    if (n < 0)
        n = 0;
    if (n > 3)
        n = 3;
    for (int k = 0; k < n; ++k)
        line[lastDigit - n + 1 + k] = digits[k];
    line[lastDigit + 1] = '%';
}

} // namespace

int32_t placeStatusText(char* line, int32_t column, int32_t limit, const char* text)
{
    if (limit > StatusLineLength)
        limit = StatusLineLength;
    for (int32_t k = 0; text[k] != '\0' && column < limit; ++k)
        line[column++] = text[k];
    return column;
}

int32_t statusNoteColumn(int32_t columnCount)
{
    return columnCount / 2 + 3;
}

int32_t statusNoteLimit(int32_t columnCount)
{
    return columnCount;
}

bool statusNoteInLine(const char* line, int32_t columnCount)
{
    int32_t limit = statusNoteLimit(columnCount) < StatusLineLength ? statusNoteLimit(columnCount)
                                                                    : StatusLineLength;
    for (int32_t k = statusNoteColumn(columnCount); k < limit; ++k)
        if (line[k] != ' ')
            return true;
    return false;
}

int32_t verticalPercent()
{
    const ViewerState& s = viewer();
    if (s.page.pageEnd >= s.document.fileSize)
        return 100;
    FileOffset hundredth = s.document.fileSize / 100;
    if (hundredth == 0)
        return 100;
    FileOffset pos = s.page.pageStart + widen(s.page.pageBytes);
    FileOffset share = pos / hundredth;
    return share > 100 ? 100 : static_cast<int32_t>(share);
}

int32_t horizontalPercent()
{
    const ViewerState& s = viewer();
    if (s.page.widestRow <= widen(s.layout.columnCount))
        return 100;
    FileOffset reach = widen(s.layout.columnOffset) + widen(s.layout.columnCount);
    FileOffset share = reach * 100 / s.page.widestRow;
    return share > 100 ? 100 : static_cast<int32_t>(share);
}

void statusLine(int32_t vertical, int32_t horizontal, char* line)
{
    const ViewerState& s = viewer();
    for (int i = 0; i < StatusLineLength; ++i)
        line[i] = ' ';
    line[StatusLineLength] = '\0';
    placePercent(line, 3, vertical);
    placePercent(line, 8, horizontal);
    int32_t columns = s.layout.columnCount;
    char prompt[StatusNoteCapacity];
    gotoPromptLine(prompt, sizeof prompt);
    const char* shown = gotoPromptOpen() ? prompt : findRunning() ? s.find.progress : statusNote();
    placeStatusText(line, statusNoteColumn(columns), statusNoteLimit(columns), shown);
    placeStatusMarks(line, columns);
    if (!s.document.sizeUnknown)
        return;
    char note[8] = {};
    std::snprintf(note, sizeof note, " (%llu%c)",
                  static_cast<unsigned long long>(s.document.unknownSizeHundredths), '%');
    placeStatusText(line, 10, StatusLineLength, note);
}

void searchLine(char* line)
{
    std::snprintf(line, SearchLineCapacity, "%.*s|", static_cast<int>(searchLength()),
                  viewer().search.searchText);
}

COLORREF gradientColor(int32_t y)
{
    int32_t w = 15;
    for (int32_t k = 0; k <= y; ++k) {
        if (k < 9)
            w += 5;
        if (k > 9)
            w -= 5;
    }
    return static_cast<COLORREF>(w * 256 + 2 * w);
}
