// The spans of the matches in a row, by a linear simulation of the program (a Pike VM): the
// matches a Perl-compatible engine reports with global matching. Each is leftmost-first: at
// the leftmost start, the alternative and the repetition count the pattern prefers, so a|ab
// marks "a" in "ab". The next match is looked for from the end of the last; after an empty
// match, a non-empty one at the same place is tried first, then the search moves on one unit.
// An empty match marks nothing but the row still matches.
#pragma once

#include <cstdint>

#include "state/regex_program.h"
#include "state/regex_scratch.h"

struct RegexSpans {
    bool matched;  // some match, empty or not
    int32_t count; // non-empty spans written, at most the capacity given
};

// Writes the row's non-empty matches in order to spans (capacity entries at most; the rest
// are not looked for). The program must have compiled without error.
RegexSpans regexMatchSpans(const RegexProgram& program, RegexThreads& threads,
                           const unsigned char* row, int32_t length, RegexSpan* spans,
                           int32_t capacity);
