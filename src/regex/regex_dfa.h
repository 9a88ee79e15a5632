// The lazy DFA: whether a row holds a match, one table look-up a byte once the states it
// passes are known. A "state" is the set of instructions threads wait at, with whether it
// lies at the row's start and whether the unit before was a word unit; states are made when
// first reached, into a bounded cache that is flushed when full.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/regex_program.h"
#include "state/regex_scratch.h"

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
