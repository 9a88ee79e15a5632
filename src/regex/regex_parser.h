// Parsing a pattern's characters into the program's syntax nodes and sets. The syntax:
// literals, '.', classes [...] and [^...] with ranges and \d \w \s \D \W \S, the anchors ^ $
// \b \B, groups (...) and (?:...), alternation |, the quantifiers * + ? {m} {m,} {m,n} with
// a lazy form followed by '?', and the escapes \t \xHH and a backslash before any other
// character that is not a letter or digit.
#pragma once

#include <cstdint>

#include "state/regex_program.h"

// Parses text (length characters, at most RegexPatternLimit) for the program's mode (utf8 and
// anyCase set by the caller). Leaves nodes, root, sets and ranges, and error: None, or the
// first fault and the index of the character it points at.
void parseRegex(const char32_t* text, int32_t length, RegexProgram& program);
