// The compiled form of a regular expression, in fixed arenas, and its limits. A "unit" is what
// one step of matching reads: in a UTF-8 file a character (code point), elsewhere a byte read
// as its Windows-1252 character, with its byte value as the unit. A "set" is the units one
// consuming instruction accepts; the program is a small NFA over units.
#pragma once

#include <cstdint>

constexpr int32_t RegexPatternLimit = 256;         // characters of a pattern
constexpr int32_t RegexNodesMost = 1024;           // syntax nodes of a parsed pattern
constexpr int32_t RegexInstructionsMost = 2048;    // the compiled form's budget
constexpr int32_t RegexSetsMost = 256;             // sets of one program
constexpr int32_t RegexRangesMost = 1024;          // ranges above U+00FF, all sets together
constexpr int32_t RegexLiteralMost = 64;           // bytes of the required literal kept
constexpr int32_t RegexRepeatMost = 65535;         // the largest count of a {m,n}
constexpr int32_t RegexUnitClassesMost = 257;      // byte classes, with the slow class
constexpr int32_t RegexNestingMost = 64;           // groups inside one another
constexpr int32_t RegexLoopDepthMost = 16;         // unbounded repetitions inside one another
constexpr char32_t RegexFoldedUnitsLast = 0x1FFFF; // no character past it has a folding

enum class RegexErrorKind : uint8_t {
    None,
    MissingParenthesis,   // a '(' without its ')'
    UnmatchedParenthesis, // a ')' without its '('
    MissingBracket,       // a '[' without its ']'
    BadRange,             // a class range whose end lies before its start, or of a \d-like
    BadEscape,            // a backslash at the end, or before a letter or digit it does not know
    BadHex,               // \x without two hexadecimal digits
    NothingToRepeat,      // a quantifier at the start, after '(' or '|', an anchor or another
    BadRepeat,            // {m,n} with n < m or a count past RegexRepeatMost
    UnsupportedGroup,     // '(?' other than '(?:'
    PatternTooLong,       // more than RegexPatternLimit characters
    TooLarge,             // the compiled form would pass a budget above
};

// Where a pattern goes wrong: the kind and the index of the character (from 0) it points at.
struct RegexError {
    RegexErrorKind kind;
    int32_t position;
};

enum class RegexOp : uint8_t {
    Consume,         // one unit of sets[set], then next
    Split,           // next (preferred), then other
    LoopSplit,       // a Split that starts an unbounded repetition; its body is at pc + 1
    Jump,            // next
    Loop,            // back to the repetition's split at next; to other, its exit, when that
                     // split was passed at this place already (the turn matched nothing)
    LineStart,       // at the row's start, then next
    LineEnd,         // at the row's end, then next
    WordBoundary,    // between a word unit and another (or an edge), then next
    NotWordBoundary, // where WordBoundary is not, then next
    Match,
};

struct RegexInstruction {
    RegexOp op;
    uint16_t set;  // Consume
    int16_t next;  // the instruction after this one
    int16_t other; // Split: the less preferred branch
};

// Membership of units below 256 is the bitmap `low`; above, a unit u (folded first in any-case
// mode) is a member when upperByType, or when u lies in the ranges (foldedLow for folded units
// below 256), and the result is inverted when negated. A unit that is not valid UTF-8 is never
// a member.
struct RegexSet {
    uint64_t low[4];
    uint64_t foldedLow[4];
    int32_t firstRange;
    int32_t rangeCount;
    bool negated;
    bool upperByType; // holds \D, \W or \S, which take every unit above U+00FF
};

struct RegexRange {
    char32_t first;
    char32_t last;
};

enum class RegexNodeKind : uint8_t { Set, Assertion, Concat, Alternation, Repeat };

// A node of the parsed pattern; children are a list through `sibling`.
struct RegexNode {
    RegexNodeKind kind;
    RegexOp assertion; // Assertion
    bool greedy;       // Repeat
    int16_t set;       // Set
    int32_t literal;   // Set: the one unit it holds when that is all it matches, else -1
    int16_t child;     // Concat, Alternation, Repeat: the first child, -1 for none
    int16_t sibling;   // the next child of the parent, -1 for none
    int32_t least;     // Repeat: the fewest repetitions
    int32_t most;      // Repeat: the most, -1 for no limit
};

struct RegexProgram {
    bool utf8;    // units are characters of UTF-8 text, else bytes
    bool anyCase; // units compare by simple case folding
    RegexError error;
    uint32_t generation; // changes at every compile of this record, so a cache knows it, never 0
    RegexInstruction code[RegexInstructionsMost];
    int32_t codeLength;
    // How many unbounded repetitions hold each instruction in their body, at most
    // RegexLoopDepthMost.
    uint8_t loopDepth[RegexInstructionsMost];
    char32_t lowFold[256]; // any-case mode: the folded unit of each unit below 256
    RegexSet sets[RegexSetsMost];
    int32_t setCount;
    RegexRange ranges[RegexRangesMost];
    int32_t rangeCount;
    // The longest byte string every match holds (cut to RegexLiteralMost), for the find's fast
    // filter: only rows that hold it need the DFA.
    unsigned char literal[RegexLiteralMost];
    int32_t literalLength;
    // The class of each byte for the lazy DFA: bytes of one class act alike in every set and
    // in \b. In UTF-8 mode every byte from 0x80 has the last class, slowClass, which the DFA
    // never caches and decodes instead.
    unsigned char byteClass[256];
    int32_t classCount;
    int32_t slowClass; // -1 in byte mode
    // The parsed pattern, kept while compiling.
    RegexNode nodes[RegexNodesMost];
    int32_t nodeCount;
    int16_t root; // the top node, -1 when the parse failed
};
