// The per-row match test: an exact, case-sensitive byte search of searchText in a row.
// Runs for every row of every paint and inside the export; it allocates nothing.
#include "search/matching.h"

#include "state/viewer_state.h"

int32_t searchLength()
{
    const char* text = viewer().search.searchText;
    int32_t n = 0;
    while (n < SearchLimit && text[n] != '\0')
        ++n;
    return n;
}

int32_t storedLength(int32_t row)
{
    int32_t stored = viewer().page.rowLength[row] - 2;
    if (stored < 0)
        return 0;
    return stored < RowBytes ? stored : RowBytes;
}

bool rowHoldsLine(int32_t row)
{
    return viewer().page.rowLength[row] >= 2;
}

bool rowMatchesSearch(int32_t row)
{
    ViewerState& s = viewer();
    s.search.rowMatches = false;
    int32_t n = searchLength();
    if (n == 0)
        return false;
    int32_t stored = storedLength(row);
    if (stored < n)
        return false;
    const char* bytes = s.page.rowText[row];
    const char* wanted = s.search.searchText;
    for (int32_t p = 0; p <= stored - n; ++p) {
        int32_t j = 0;
        while (j < n && matchedByte(bytes[p + j]) == wanted[j])
            ++j;
        if (j == n) {
            s.search.rowMatches = true;
            s.search.pageHasMatch = true;
            return true;
        }
    }
    return false;
}
