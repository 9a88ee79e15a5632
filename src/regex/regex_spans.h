// The spans of the matches in a row, by a linear simulation of the program (a Pike VM): the
// matches a Perl-compatible engine reports with global matching. Each is leftmost-first: at
// the leftmost start, the alternative and the repetition count the pattern prefers, so a|ab
// marks "a" in "ab". The next match is looked for from the end of the last; after an empty
// match, a non-empty one at the same place is tried first, then the search moves on one unit.
// An empty match marks nothing but the row still matches.
#pragma once

#include <cstdint>

#include "regex/regex_program.h"

struct RegexSpan {
    int32_t start; // offset of the first byte in the row
    int32_t end;   // offset past the last byte
};

// The threads of the simulation: one list per place, each thread at most once per
// instruction, in the order the pattern prefers them. While following a thread through the
// instructions that take no unit, a "fresh" level says which repetitions began their turn at
// this place (those at that nesting level and deeper), since such a turn that comes round
// matching nothing leaves its repetition; each instruction is visited once per level.
constexpr int32_t RegexFreshLevels = RegexLoopDepthMost + 1; // none, or levels 1 to the most
// A zeroed record is ready for any program.
struct RegexThreads {
    uint16_t pcs[2][RegexInstructionsMost];
    int32_t starts[2][RegexInstructionsMost];
    uint16_t stack[RegexInstructionsMost * RegexFreshLevels * 2 + 1];
    uint8_t stackFresh[RegexInstructionsMost * RegexFreshLevels * 2 + 1];
    uint32_t marks[RegexInstructionsMost * RegexFreshLevels]; // by instruction and level
    uint32_t readyMarks[RegexInstructionsMost];               // in the ready list
    uint32_t markRound;
    uint64_t steps; // instructions visited since the caller last cleared it
};

struct RegexSpans {
    bool matched;  // some match, empty or not
    int32_t count; // non-empty spans written, at most the capacity given
};

// Writes the row's non-empty matches in order to spans (capacity entries at most; the rest
// are not looked for). The program must have compiled without error.
RegexSpans regexMatchSpans(const RegexProgram& program, RegexThreads& threads,
                           const unsigned char* row, int32_t length, RegexSpan* spans,
                           int32_t capacity);
