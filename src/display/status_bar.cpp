// The decisions of the status bar: how far through the file and through the widest row the
// view is, the status line that shows both, the search line, and the gradient behind them.
// Percentages are whole numbers 0..100; no platform calls here.
#include "display/status_bar.h"

#include <cstdio>
#include <cwchar>

#include "display/line_mark.h"
#include "display/status_marks.h"
#include "search/filter_running.h"
#include "search/find_running.h"
#include "search/goto_prompt.h"
#include "search/matching.h"
#include "state/character_columns.h"
#include "state/page_grid.h"
#include "state/utf8_decoding.h"
#include "state/status_note.h"
#include "state/viewer_state.h"

// Turns the view's position into two percentages and lays them out with notes and marks in one
// fixed-width character line. statusLine blanks that line first, and every writer then fills only
// its own columns, so unwritten columns stay blank. statusNoteInLine relies on this when it looks
// for a note in the finished line.
const wchar_t AuthorCredit[] = L"Halvorsen K";
const wchar_t YearSpan[] = L"2025-2026";

namespace
{

constexpr wchar_t CutSign = 0x2026; // the ellipsis before a search text cut at its start

// Formats a percentage with its last digit at lastDigit and the percent sign after it.
void placePercent(char* line, int lastDigit, int32_t value)
{
    char digits[4] = {};
    int n = std::snprintf(digits, sizeof digits, "%d", value);
    // snprintf gives the length it wanted, not what it stored, so n is held to the three
    // characters that fit before the NUL.
    if (n < 0)
        n = 0;
    if (n > 3)
        n = 3;
    // Right-aligned: with lastDigit 3, 7 goes to column 3 and 100 to columns 1 to 3.
    for (int k = 0; k < n; ++k)
        line[lastDigit - n + 1 + k] = digits[k];
    line[lastDigit + 1] = '%';
}

// What stands in the note's place: the Ctrl+G prompt while it is open (written into
// prompt), else the progress of a find, a whole-file export or the filter's gathering while
// one runs, else the status note.
const char* shownNote(char* prompt, size_t capacity)
{
    const ViewerState& s = viewer();
    if (gotoPromptOpen()) {
        gotoPromptLine(prompt, capacity);
        return prompt;
    }
    if (findRunning())
        return s.find.progress;
    if (s.filter.wholeExport.running && s.filter.wholeExport.progress[0] != '\0')
        return s.filter.wholeExport.progress;
    if (filterGathering() && s.filter.progress[0] != '\0')
        return s.filter.progress;
    return statusNote();
}

} // namespace

int32_t placeStatusText(char* line, int32_t column, int32_t limit, const char* text)
{
    // Keeps the line's closing NUL at StatusLineLength from being overwritten; no NUL is added
    // after the text.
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

StatusLayout currentStatusLayout()
{
    return statusLayout(currentStatusInput());
}

StatusLayoutInput currentStatusInput()
{
    const ViewerState& s = viewer();
    char scratch[StatusLineLength + 1] = {};
    char prompt[StatusNoteCapacity];
    const char* note = shownNote(prompt, sizeof prompt);
    const int32_t marksEnd = placeStatusMarks(scratch, s.layout.columnCount);
    // The client width the visible columns come from (890 pixels of columns and the margins
    // of a normal window; a maximized one is at least this wide).
    StatusLayoutInput input{};
    input.width = s.layout.columnCount * ColumnWidth + 10;
    input.columnCount = s.layout.columnCount;
    input.sizeUnknown = s.document.sizeUnknown;
    input.marksEnd = marksEnd > StatusMarkColumn ? marksEnd : 0;
    input.searchColumns = static_cast<int32_t>(utf8Columns(s.search.searchText, searchLength()));
    input.noteShown = note[0] != '\0';
    return input;
}

int32_t statusNoteRoom()
{
    StatusLayoutInput input = currentStatusInput();
    input.noteShown = true;
    const StatusLayout layout = statusLayout(input);
    return layout.noteLimit > layout.noteColumn ? layout.noteLimit - layout.noteColumn : 0;
}

int32_t verticalPercent()
{
    const ViewerState& s = viewer();
    if (s.page.pageEnd >= s.document.fileSize)
        return 100;
    FileOffset hundredth = s.document.fileSize / 100;
    // A file under 100 bytes would otherwise divide by zero below.
    if (hundredth == 0)
        return 100;
    FileOffset pos = s.page.pageStart + widen(s.page.pageBytes);
    FileOffset share = pos / hundredth;
    // The rounded-down hundredth can push the share past 100: 199 bytes give 1, so position 150
    // gives 150.
    return share > 100 ? 100 : static_cast<int32_t>(share);
}

int32_t horizontalPercent()
{
    const ViewerState& s = viewer();
    if (s.page.widestRow <= widen(s.layout.columnCount))
        return 100;
    FileOffset reach = widen(s.layout.columnOffset) + widen(s.layout.columnCount);
    // Offset 40 with 80 columns in a widest row of 200 gives 120 * 100 / 200 = 60.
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
    const int32_t columns = s.layout.columnCount;
    const StatusLayout layout = currentStatusLayout();
    char prompt[StatusNoteCapacity];
    placeStatusText(line, layout.noteColumn, layout.noteLimit, shownNote(prompt, sizeof prompt));
    const int32_t marksEnd = placeStatusMarks(line, columns);
    placeLineMark(line, marksEnd, layout.searchFirst - 1);
    if (!s.document.sizeUnknown)
        return;
    char note[8] = {};
    std::snprintf(note, sizeof note, " (%llu%c)",
                  static_cast<unsigned long long>(s.document.unknownSizeHundredths), '%');
    placeStatusText(line, 10, StatusLineLength, note);
}

const wchar_t* searchHint()
{
    if (searchLength() != 0 || findRunning() || statusNote()[0] != '\0')
        return nullptr;
    return L"type to search, F1 help";
}

int32_t searchHintLeft(const char* line, const StatusLayout& layout, const wchar_t* hint)
{
    constexpr int32_t TextLeft = 4; // pixels from the strip's edge to column 0
    const auto width = static_cast<int32_t>(std::wcslen(hint)) * ColumnWidth;
    const int32_t placed = layout.searchCentred
                               ? TextLeft + (layout.searchRight - TextLeft - width) / 2
                               : TextLeft + layout.searchColumn * ColumnWidth;
    int32_t used = layout.searchFirst;
    while (used > 0 && line[used - 1] == ' ')
        --used;
    const int32_t clear = TextLeft + (used + 1) * ColumnWidth;
    return placed > clear ? placed : clear;
}

void searchLine(const StatusLayout& layout, wchar_t* line)
{
    const char* text = viewer().search.searchText;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const int32_t length = searchLength();
    // Columns still to pass before the shown end of the text begins.
    auto skip = utf8Columns(text, length) - layout.searchShown;
    int32_t units = 0;
    if (layout.searchCut)
        line[units++] = CutSign;
    int64_t column = 0;
    for (int32_t at = 0; at < length;) {
        const DecodedCharacter c = decodeUtf8(bytes + at, length - at);
        const int32_t columns = characterColumns(decodedKind(c), column);
        column += columns;
        if (skip > 0)
            skip -= columns;
        else if (units + 2 < SearchLineCapacity - 1)
            units += wideUnits(c.valid ? c.code : windows1252Character(bytes[at]), line + units);
        at += c.bytes;
    }
    line[units++] = L'|';
    line[units] = L'\0';
}

COLORREF gradientColor(int32_t y)
{
    // w is 20 at y 0, 60 at 8 and 9, then falls by 5 a line to 0 at 21.
    int32_t w = 15;
    for (int32_t k = 0; k <= y; ++k) {
        if (k < 9)
            w += 5;
        if (k > 9)
            w -= 5;
    }
    // Green is w and red twice that, at most 120, so neither spills into the next byte.
    return static_cast<COLORREF>(w * 256 + 2 * w);
}
