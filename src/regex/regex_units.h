// Reading units out of a row and testing them against a program's sets. A "row" here is the
// bytes one match may lie in; matching never looks past its ends.
#pragma once

#include <cstdint>

#include "state/regex_program.h"

struct RegexUnit {
    char32_t code; // the character, or the byte in byte mode
    int32_t width; // bytes taken, 1 to 4
    bool valid;    // false: a byte of invalid UTF-8, which no set accepts
};

// The unit at bytes[at] of a row of `length` bytes (at < length) (pure).
RegexUnit regexUnitAt(const unsigned char* bytes, int32_t length, int32_t at, bool utf8);

// What the anchors see at a place of a row: its ends, and the units before and after it.
struct RegexPlace {
    bool atStart;
    bool atEnd;
    bool wordBefore;
    bool wordAfter;
};

// Whether an instruction that takes no unit lets a thread on at the place: the anchors by
// their rule, every other one always (pure).
bool regexAnchorHolds(RegexOp op, const RegexPlace& place);

// Whether a unit is a word unit for \b and \w: an ASCII letter, digit or underscore (pure).
bool regexWordUnit(const RegexUnit& unit);

// Fills lowFold for the program's mode (called before any set is made).
void setRegexFolding(RegexProgram& program);

// The unit's simple case folding in the program's mode (pure).
char32_t regexFolded(const RegexProgram& program, char32_t unit);

// Whether the set accepts the unit, folded in any-case mode (pure).
bool regexSetAccepts(const RegexProgram& program, const RegexSet& set, const RegexUnit& unit);

// What a class of the pattern holds while it is parsed, in the program's units: ranges that
// fold in any-case mode, and the units of \d \w \s (or their complements) that do not.
constexpr int32_t RegexClassItemsMost = RegexPatternLimit;
struct RegexClassItems {
    RegexRange ranges[RegexClassItemsMost];
    int32_t rangeCount;
    uint64_t typeLow[4]; // units below 256 from \d-like items
    bool upperByType;    // a \D, \W or \S item
    bool negated;
};

// Adds the units of \d, \w, \s (letter 'd', 'w', 's') or their complements (upper case).
void addRegexTypeUnits(RegexClassItems& items, char32_t letter);

// Finishes a class as a new set of the program; false when the program's sets or ranges are
// full (the program is then unchanged but for ranges it may have taken).
bool addRegexSet(RegexProgram& program, const RegexClassItems& items, int16_t& index);
