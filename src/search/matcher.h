// The one match rule of the viewer: a matcher compiled from the search text, the mode and the
// shown file's encoding, asked by the page colours, the red marks, the export and the find
// (with its fast filter). A "span" is the bytes of one match; row bytes are read as the page
// loader stores them (a control byte other than CR and LF reads as a blank).
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/matcher_record.h"

struct MatchSpan {
    int32_t start;
    int32_t length;
};

// Compiles the UTF-8 text (at most SearchLimit characters, as the search text holds) for the
// mode and the file's encoding: in a UTF-8 file the characters match as UTF-8, elsewhere as
// their Windows-1252 bytes (a character without one makes the text match nothing) (pure).
void compileMatcher(Matcher& matcher, const char* text, MatchMode mode, bool utf8);

// The bytes of a match that starts at `at`, with `available` bytes readable there; 0 when
// none starts there (pure).
int32_t matchLengthAt(const Matcher& matcher, const unsigned char* at, size_t available);

// The first match that starts at or after `from` in bytes[0..length) (pure).
bool nextMatch(const Matcher& matcher, const unsigned char* bytes, int32_t length, int32_t from,
               MatchSpan& span);

// The matcher of the viewer's searchText, anyCase and the shown file's utf8 flag, compiled
// again only when one of them has changed since the last call.
const Matcher& searchMatcher();
