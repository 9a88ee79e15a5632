// The cell decisions of UTF-8 rows and of byte rows with tabs: each character of the stored
// bytes is decoded once, in order, and placed at its column; only the columns from
// columnOffset on reach the cells.
#include "display/row_cells.h"

#include <cstring>

#include "search/matcher.h"
#include "search/matching.h"
#include "state/character_columns.h"

namespace
{

int32_t visibleCount()
{
    const int32_t n = viewer().layout.columnCount;
    if (n < 0)
        return 0;
    return n < MaxColumns ? n : MaxColumns;
}

// One character of a row: where its bytes start, its column and the columns it takes.
struct PlacedCharacter {
    DecodedCharacter character;
    CharacterKind kind;
    int32_t byte;
    int64_t column;
    int32_t columns;
};

// Steps through a row's characters, placing each at its column.
struct CharacterWalk {
    const unsigned char* bytes;
    int32_t length;
    int32_t at;
    int64_t column;
    bool utf8;
};

// Places the walk's next character and steps past it; false at the row's end.
bool nextCharacter(CharacterWalk& walk, PlacedCharacter& placed)
{
    if (walk.at >= walk.length)
        return false;
    const DecodedCharacter c = rowCharacter(walk.bytes + walk.at, walk.length - walk.at, walk.utf8);
    const CharacterKind kind = decodedKind(c);
    const int32_t columns = characterColumns(kind, walk.column);
    placed = {c, kind, walk.at, walk.column, columns};
    walk.at += c.bytes;
    walk.column += columns;
    return true;
}

CharacterWalk walkRow(int32_t row)
{
    const int32_t stored = storedLength(row);
    const auto* bytes = reinterpret_cast<const unsigned char*>(viewer().page.rowText[row]);
    return {bytes, stored, 0, 0, viewer().document.utf8};
}

char32_t shownCode(const DecodedCharacter& c, const unsigned char* bytes)
{
    return c.valid ? c.code : windows1252Character(bytes[0]);
}

void clearCells(VisibleCells& cells, int32_t count)
{
    cells.count = count;
    for (int32_t i = 0; i < count; ++i) {
        cells.units[i][0] = L' ';
        cells.unitCount[i] = 1;
        cells.shape[i] = CellShape::Run;
    }
}

// Appends a mark to the cell of the character before it; marks past the cell's room drop.
void joinMark(VisibleCells& cells, int32_t cell, char32_t code)
{
    wchar_t units[2];
    const int32_t n = wideUnits(code, units);
    if (cells.unitCount[cell] + n > CellUnits)
        return;
    for (int32_t k = 0; k < n; ++k)
        cells.units[cell][cells.unitCount[cell] + k] = units[k];
    cells.unitCount[cell] = static_cast<uint8_t>(cells.unitCount[cell] + n);
    if (cells.shape[cell] == CellShape::Run)
        cells.shape[cell] = CellShape::Alone;
}

void placeCharacter(VisibleCells& cells, int32_t cell, const PlacedCharacter& placed, char32_t code)
{
    cells.unitCount[cell] = static_cast<uint8_t>(wideUnits(code, cells.units[cell]));
    if (placed.columns == 2) {
        cells.shape[cell] = CellShape::WideStart;
        cells.shape[cell + 1] = CellShape::WideEnd;
    } else {
        cells.shape[cell] = sharesRowAdvance(code) ? CellShape::Run : CellShape::Alone;
    }
}

} // namespace

bool rowDrawnByCells(int32_t row)
{
    if (viewer().document.utf8)
        return true;
    const char* bytes = viewer().page.rowText[row];
    return std::memchr(bytes, '\t', static_cast<size_t>(storedLength(row))) != nullptr;
}

// Controls and the soft hyphen may take no room in a run of text, so they stand alone.
bool sharesRowAdvance(char32_t code)
{
    if ((code >= 0x7F && code <= 0x9F) || code == 0xAD)
        return false;
    return code < 0x0180 || (code >= 0x0384 && code <= 0x03CE) ||
           (code >= 0x0400 && code <= 0x045F) || (code >= 0x2010 && code <= 0x203A) ||
           code == 0x20AC || code == 0x2122;
}

void visibleCells(int32_t row, VisibleCells& cells)
{
    const int32_t count = visibleCount();
    clearCells(cells, count);
    const int64_t offset = viewer().layout.columnOffset;
    CharacterWalk walk = walkRow(row);
    int32_t lastCell = -1; // the visible cell of the last drawn character, for its marks
    PlacedCharacter placed{};
    while (nextCharacter(walk, placed)) {
        const char32_t code = shownCode(placed.character, walk.bytes + placed.byte);
        if (placed.columns == 0) {
            if (placed.kind == CharacterKind::Mark && lastCell >= 0)
                joinMark(cells, lastCell, code);
            continue;
        }
        const int64_t first = placed.column - offset;
        if (first >= count)
            break;
        lastCell = -1;
        if (placed.kind == CharacterKind::Tab || first < 0 || first + placed.columns > count)
            continue;
        lastCell = static_cast<int32_t>(first);
        placeCharacter(cells, lastCell, placed, code);
    }
}

void matchedCells(int32_t row, int32_t count, bool* marked)
{
    for (int32_t i = 0; i < count; ++i)
        marked[i] = false;
    const Matcher& matcher = searchMatcher();
    if (!matcher.findable)
        return;
    const int64_t offset = viewer().layout.columnOffset;
    CharacterWalk walk = walkRow(row);
    MatchScratch& scratch = searchScratch();
    const int32_t spanCount = rowMatchSpans(matcher, scratch, walk.bytes, walk.length);
    int32_t next = 0; // the first span not yet placed
    PlacedCharacter placed{};
    while (nextCharacter(walk, placed) && placed.column < offset + count) {
        const int32_t after = placed.byte + placed.character.bytes;
        for (; next < spanCount && scratch.spans[next].start < after; ++next) {
            const int32_t p = scratch.spans[next].start;
            const int32_t length = scratch.spans[next].end - p;
            if (placed.column < offset || p < placed.byte)
                continue;
            // The occurrence covers every character up to the one holding its last byte.
            CharacterWalk rest{walk.bytes, walk.length, placed.byte, placed.column, walk.utf8};
            PlacedCharacter covered{};
            int64_t end = placed.column;
            while (nextCharacter(rest, covered) && covered.byte < p + length)
                if (covered.column + covered.columns > end)
                    end = covered.column + covered.columns;
            for (int64_t column = placed.column; column < end && column < offset + count; ++column)
                marked[column - offset] = true;
        }
    }
}
