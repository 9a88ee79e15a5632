// The line-number mark's texts, longest first: the first that fits the room is shown, and
// the shortest form is cut at the room's end.
#include "display/line_mark.h"

#include <cstdio>
#include <cstring>

#include "display/status_bar.h"
#include "paging/line_counting.h"
#include "state/viewer_state.h"

namespace
{

using Lines = unsigned long long;

// Whether a form snprintf wrote (written characters) fits the buffer and the room.
bool formFits(size_t capacity, int32_t room, int written)
{
    // The sign is tested before the cast, which would turn a failure into a huge size. The count
    // excludes the terminator: ten characters fit a room of 10 but need a capacity of 11.
    return written >= 0 && static_cast<size_t>(written) < capacity && written <= room;
}

} // namespace

void lineMarkText(const LineMarkFacts& facts, int32_t room, char* text, size_t capacity)
{
    if (capacity == 0)
        return;
    text[0] = '\0';
    if (room <= 0)
        return;
    const auto page = static_cast<Lines>(facts.pageLine);
    const auto cursor = static_cast<Lines>(facts.cursorLine);
    const auto total = static_cast<Lines>(facts.totalLines);
    const auto pending = static_cast<Lines>(facts.pendingLine);
    const auto fits = [&](int written) { return formFits(capacity, room, written); };
    // A waiting jump goes before the page's line, even when that is known.
    if (pending != 0) {
        if (!fits(std::snprintf(text, capacity, "to line %llu %d%%", pending, facts.percent)))
            std::snprintf(text, capacity, "to %llu %d%%", pending, facts.percent);
    } else if (page == 0) {
        std::snprintf(text, capacity, "lines %d%%", facts.percent);
    } else {
        // Pieces stay empty for unknown lines, so one format serves each case. The longest, "
        // (cursor N)" with 20 digits, takes 31 bytes with its terminator.
        char longCursor[32] = "";
        char longTotal[32] = "";
        char shortCursor[32] = "";
        char shortTotal[32] = "";
        if (cursor != 0) {
            std::snprintf(longCursor, sizeof longCursor, " (cursor %llu)", cursor);
            std::snprintf(shortCursor, sizeof shortCursor, " C%llu", cursor);
        }
        if (total != 0) {
            std::snprintf(longTotal, sizeof longTotal, " of %llu", total);
            std::snprintf(shortTotal, sizeof shortTotal, " /%llu", total);
        }
        if (fits(std::snprintf(text, capacity, "line %llu%s%s", page, longCursor, longTotal)) ||
            fits(std::snprintf(text, capacity, "L%llu%s%s", page, shortCursor, shortTotal)) ||
            fits(std::snprintf(text, capacity, "line %llu%s", page, longCursor)))
            return;
        std::snprintf(text, capacity, "L%llu%s", page, shortCursor);
    }
    // Only a last form that was not tested can still be too long: "L120 C135" in a room of 6
    // becomes "L120 C".
    if (std::strlen(text) > static_cast<size_t>(room) && static_cast<size_t>(room) < capacity)
        text[room] = '\0';
}

void placeLineMark(char* line, int32_t marksEnd, int32_t limit)
{
    if (viewer().document.file == nullptr)
        return;
    // One blank column parts the mark from the mode marks, if there are any.
    const int32_t column = marksEnd > StatusMarkColumn ? marksEnd + 1 : marksEnd;
    char mark[StatusNoteCapacity];
    // A limit at or before column gives a room of zero or less, and so an empty mark.
    lineMarkText(shownLineFacts(), limit - column, mark, sizeof mark);
    placeStatusText(line, column, limit, mark);
}

LineMarkFacts shownLineFacts()
{
    const LineCountState& count = viewer().lineCount;
    // An unfinished count is passed as 0, so a partial number never shows as the total.
    return LineMarkFacts{count.pageLine, count.cursorLine, lineCountComplete() ? countedLines() : 0,
                         count.pendingLine, lineCountPercent()};
}
