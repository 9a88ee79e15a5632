// The lazy DFA: whether a row holds a match, one table look-up a byte once the states it
// passes are known. A "state" is the set of instructions threads wait at, with whether it
// lies at the row's start and whether the unit before was a word unit; states are made when
// first reached, into a bounded cache that is flushed when full.
#pragma once

#include <cstddef>
#include <cstdint>

#include "regex/regex_program.h"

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

// Whether the row (length bytes) holds a match of the compiled program (error None). Uses and
// fills the cache, which is reset first when it belongs to another program or compile.
bool regexRowMatches(const RegexProgram& program, RegexDfaCache& cache, const unsigned char* row,
                     int32_t length);

// A row of a block of whole lines: its offset in the block and its length.
struct RegexRowFound {
    bool found;
    size_t start;
    int32_t length;
};

// The first row of the block that holds a match, every row run through the DFA. Rows are the
// pieces of rowBytes bytes of each line (a line ends at LF, CR LF or a lone CR, state/line_ends.h;
// the block's last line ends with the block).
RegexRowFound regexFirstMatchingRow(const RegexProgram& program, RegexDfaCache& cache,
                                    const unsigned char* block, size_t length, int32_t rowBytes);
