// Helpers of the display and search tests: rows put straight into the row store, as the
// page loader would leave them, and the search text.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "state/viewer_state.h"

namespace rows_test
{

// Stores bytes as row i (rowLength = stored bytes + 2).
inline void setRow(int i, std::string_view bytes)
{
    PageState& page = viewer().page;
    std::memcpy(page.rowText[i], bytes.data(), bytes.size());
    page.rowLength[i] = static_cast<int32_t>(bytes.size()) + 2;
}

// Stores bytes in row i's buffer but records only the first stored of them.
inline void setRowStale(int i, std::string_view bytes, int32_t stored)
{
    setRow(i, bytes);
    viewer().page.rowLength[i] = stored + 2;
}

inline void setSearch(std::string_view text)
{
    char* target = viewer().search.searchText;
    std::memset(target, 0, SearchCapacity);
    std::memcpy(target, text.data(), text.size());
}

inline std::string searchString()
{
    return viewer().search.searchText;
}

} // namespace rows_test
