// The compiled form of the search text that every match test reads (its operations are in
// search/matcher.h), and the search text's limits. Kept here, below the find's state, since a
// running find holds its own copy; the scratch a scan writes is a MatchScratch of its own.
#pragma once

#include <cstdint>

#include "state/regex_program.h"
#include "state/regex_scratch.h"

constexpr int SearchLimit = 255;                    // characters the search text holds
constexpr int SearchCapacity = SearchLimit * 4 + 1; // its UTF-8 bytes with the terminator

// Exact compares the text's bytes; AnyCase folds both sides by simple case folding.
enum class MatchMode : uint8_t { Exact, AnyCase };

// Literal: the text is the string a match holds; Regex: a regular expression, in either mode.
enum class MatchSyntax : uint8_t { Literal, Regex };

// The most bytes one match can take: every character in its longest form.
constexpr int32_t MatchBytesMost = SearchLimit * 4;

// One byte every match holds at a fixed offset from its start, as one of a few values.
constexpr int32_t LiteralValuesMost = 3;
struct LiteralByte {
    int32_t offset;
    unsigned char values[LiteralValuesMost]; // places past valueCount repeat values[0]
    int32_t valueCount;
    // One value, or two that differ in one bit (a letter and its capital, mostly): a byte
    // holds one of them exactly when (byte | mask) == masked.
    bool maskable;
    unsigned char mask;
    unsigned char masked;
};

// The fast filter's literal: the bytes a find may look for before it asks the matcher.
struct MatchLiteral {
    LiteralByte bytes[MatchBytesMost];
    int32_t count;
};

struct Matcher {
    char source[SearchCapacity]; // the search text compiled, UTF-8
    MatchMode mode;
    MatchSyntax syntax;
    bool utf8;             // compiled for a UTF-8 file
    bool compiled;         // source, mode and utf8 hold what was compiled
    bool findable;         // false: matches nothing (see missingCharacter)
    bool missingCharacter; // a character of the text has no byte in this file's code page
    // Exact (both encodings) and any case over bytes: the bytes a match holds, after byteMap.
    unsigned char pattern[MatchBytesMost];
    int32_t patternLength;
    // Any case over UTF-8: the text's folded characters.
    char32_t characters[SearchLimit];
    int32_t characterCount;
    unsigned char byteMap[256]; // a row byte as compared: as the loader stores it, folded
    bool startsMatch[256];      // whether a match may start with the byte
    // Bytes of a match; for a regular expression the bytes a scan must read past a candidate
    // to decide it: its literal (at least one byte, the row's end) and a whole stored row.
    int32_t shortestMatch;
    int32_t longestMatch;
    // Literal: the bytes every match holds at fixed offsets from its start. Regex: the bytes
    // of the required literal, at offsets from the literal's start.
    MatchLiteral literal;
    // Regex: the compiled program; its error says where an invalid text goes wrong.
    RegexProgram program;
};
