// The configuration text: eleven lines separated by LF (CR LF once written in text mode),
// built from the state as one bounded format.
#pragma once

#include <cstddef>

#include "state/viewer_state.h"

// Bytes of the configuration text: the first ten lines within ConfigBytes, as an older reader
// takes them, then the whole search text.
constexpr size_t ConfigTextBytes = ConfigBytes + SearchCapacity;

// The configuration text of the current state with the given fingerprint line; its length.
// Reads lineLimit, windowLeft, windowTop, cursorRow, maximized, pageStart, columnOffset,
// fileSize, documentPathAnsi and searchText. A path holding a line end (it would split its
// line) or one that would not fit (in capacity, or the ten lines before the search text in
// ConfigBytes) is left out: the path line is empty, so no line is lost and no position
// restored from a partial path.
size_t configText(char* text, size_t capacity, const char* fingerprint);
