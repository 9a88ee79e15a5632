// The per-row match test, by the one matcher of the search text: runs for every row of every
// paint and inside the export; it allocates nothing.
#include "search/matching.h"

#include "search/matcher.h"
#include "state/viewer_state.h"

int32_t searchLength()
{
    const char* text = viewer().search.searchText;
    int32_t n = 0;
    while (n < SearchCapacity - 1 && text[n] != '\0')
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
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.page.rowText[row]);
    if (!rowMatches(searchMatcher(), searchScratch(), bytes, storedLength(row)))
        return false;
    s.search.rowMatches = true;
    s.search.pageHasMatch = true;
    return true;
}
