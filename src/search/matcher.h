// The one match rule of the viewer: a matcher compiled from the search text, the mode and the
// shown file's encoding, asked by the page colours, the red marks, the export and the find
// (with its fast filter). A "span" is the bytes of one match; a control byte of a row other
// than CR and LF (a tab, which the page keeps, too) reads as a blank in either syntax: a tab
// matches a blank and \s, and a control character in the text matches nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/matcher_record.h"

struct MatchSpan {
    int32_t start;
    int32_t length;
};

// Compiles the UTF-8 text (at most SearchLimit characters, as the search text holds) for the
// mode, the syntax and the file's encoding: in a UTF-8 file the characters match as UTF-8,
// elsewhere as their Windows-1252 bytes (a literal character without one makes the text
// match nothing). A regular expression that does not compile matches nothing and leaves
// program.error (pure).
void compileMatcher(Matcher& matcher, const char* text, MatchMode mode, MatchSyntax syntax,
                    bool utf8);

// Whether the stored row (length bytes, at most MatchSpansMost) holds a match. Writes only
// the scratch (pure otherwise).
bool rowMatches(const Matcher& matcher, MatchScratch& scratch, const unsigned char* row,
                int32_t length);

// The row's matches in order of their start, into scratch.spans, and their count: for a
// literal every occurrence, overlapping ones too; for a regular expression the
// non-overlapping matches of global matching, an empty one left out (pure but the scratch).
int32_t rowMatchSpans(const Matcher& matcher, MatchScratch& scratch, const unsigned char* row,
                      int32_t length);

// The bytes of the row's match that starts at `at`, 0 when none does (pure but the scratch).
int32_t rowMatchLengthAt(const Matcher& matcher, MatchScratch& scratch, const unsigned char* row,
                         int32_t length, int32_t at);

// Literal syntax only: the bytes of a match that starts at `at`, with `available` bytes
// readable there; 0 when none starts there (pure).
int32_t matchLengthAt(const Matcher& matcher, const unsigned char* at, size_t available);

// Literal syntax only: the first match that starts at or after `from` in bytes[0..length)
// (pure).
bool nextMatch(const Matcher& matcher, const unsigned char* bytes, int32_t length, int32_t from,
               MatchSpan& span);

// The matcher of the viewer's searchText, anyCase, regex and the shown file's utf8 flag,
// compiled again only when one of them has changed since the last call.
const Matcher& searchMatcher();

// The scratch of the page's matching (colours, marks, export); a running find has its own.
MatchScratch& searchScratch();
