// The configuration text: eleven lines separated by LF (CR LF once written in text mode),
// built from the state as one bounded format.
#pragma once

#include <cstddef>

// The configuration text of the current state with the given fingerprint line; its length.
// Reads lineLimit, windowLeft, windowTop, cursorRow, maximized, pageStart, columnOffset,
// fileSize, documentPathAnsi and searchText. A path holding a line end (it would split its
// line) or one that would not fit is left out: the path line is empty, so no line is lost and
// no position restored from a partial path.
size_t configText(char* text, size_t capacity, const char* fingerprint);
