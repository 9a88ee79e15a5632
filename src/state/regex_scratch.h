// The scratch memory a regular-expression scan writes while it reads a compiled program: the
// lazy DFA's state cache and the span search's threads. Each scan owns one (the page's
// matching one, a running find another), so scans never share it; a zeroed record is ready
// for any program. Kept in state, since the viewer's state holds them in fixed memory.
#pragma once

#include <cstdint>

#include "state/regex_program.h"

// The lazy DFA's cache: a "state" is the set of instructions threads wait at, with whether it
// lies at the row's start and whether the unit before was a word unit; states are made when
// first reached, into this bounded cache that is flushed when full.
constexpr int32_t RegexDfaStatesMost = 1024;        // states the cache holds
constexpr int32_t RegexDfaInstructionsMost = 65536; // instruction indices of all its states

// A zeroed cache is ready for any program.
struct RegexDfaCache {
    const RegexProgram* program; // the program the states belong to, null for none
    uint32_t generation;         // and its generation then
    int32_t stateCount;
    int32_t startState; // -1 until made
    uint32_t flushes;   // times the cache was full and started again
    // Per state: the first of its instructions in `instructions`, their count, flags
    // (bit 0 at the start, bit 1 after a word unit) and whether the row's end matches
    // (-1 not yet known).
    int32_t firstInstruction[RegexDfaStatesMost];
    int32_t instructionCount[RegexDfaStatesMost];
    uint8_t flags[RegexDfaStatesMost];
    int8_t endMatches[RegexDfaStatesMost];
    uint16_t instructions[RegexDfaInstructionsMost];
    int32_t instructionsUsed;
    int16_t hashSlots[RegexDfaStatesMost * 2]; // states by the hash of their contents, -1 free
    // Transitions by state and byte class: the next state's first entry here (the state
    // times the class count, so the scan adds a class without a multiply), Unknown or Matched.
    int32_t transitions[RegexDfaStatesMost * RegexUnitClassesMost];
    // Scratch of one transition: the instructions reached, a mark per instruction.
    uint16_t reached[RegexInstructionsMost];
    uint16_t stack[RegexInstructionsMost * 3 + 1]; // the start, a kernel, two per split
    uint32_t marks[RegexInstructionsMost];
    uint32_t markRound;
    uint16_t kernel[RegexInstructionsMost];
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

// One match of a row: its bytes from start to end.
struct RegexSpan {
    int32_t start; // offset of the first byte in the row
    int32_t end;   // offset past the last byte
};

// The spans one row can hold: one a byte of the longest stored row.
constexpr int32_t MatchSpansMost = 8192;

// The scratch of one scan by the matcher: a row read with its control bytes (tabs too) as
// blanks, a UTF-16 row decoded, the DFA's cache, the span search's threads and the spans found.
struct MatchScratch {
    unsigned char row[MatchSpansMost];
    char decoded[MatchSpansMost]; // a UTF-16 row of a block in its UTF-8 form, as stored

    RegexDfaCache dfa;
    RegexThreads threads;
    RegexSpan spans[MatchSpansMost];
};
