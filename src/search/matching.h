// Whether a row of the page contains the search text.
#pragma once

#include <cstdint>

// Exact byte search of searchText in the row's stored bytes; sets rowMatches and,
// on a hit, pageHasMatch.
bool rowMatchesSearch(int32_t row);
