// Compiling a pattern to a program: parsing, emitting the NFA within the instruction budget,
// taking the required literal and the DFA's byte classes.
#pragma once

#include <cstdint>

#include "state/regex_program.h"

// Compiles the pattern (UTF-8 bytes; a byte that is not UTF-8 stands for its Windows-1252
// character) for a UTF-8 file or a file of bytes, any case or exact. Leaves the whole
// program; error None means it can run, otherwise nothing in it may be run and error says
// where the pattern goes wrong (TooLarge: the compiled form would pass a budget).
void compileRegex(const char* pattern, int32_t length, bool utf8, bool anyCase,
                  RegexProgram& program);
