// The recursive-descent parser of patterns: alternation of concatenations of quantified
// atoms. It recurses once per group, at most RegexNestingMost deep, and so do the compiler's
// walks over the nodes. A missing ')' or ']' points at the character that opened it; every other
// fault at the character where it is found.
#include "regex/regex_parser.h"

#include "regex/regex_units.h"
#include "state/case_folding.h"

namespace
{

struct Parser {
    const char32_t* text;
    int32_t length;
    int32_t at;
    RegexProgram& program;
    int32_t depth; // groups open at `at`
};

bool failed(const Parser& parser)
{
    return parser.program.error.kind != RegexErrorKind::None;
}

void fail(Parser& parser, RegexErrorKind kind, int32_t position)
{
    if (!failed(parser))
        parser.program.error = {kind, position};
}

bool atCharacter(const Parser& parser, char32_t character)
{
    return parser.at < parser.length && parser.text[parser.at] == character;
}

int16_t newNode(Parser& parser, RegexNodeKind kind)
{
    RegexProgram& program = parser.program;
    if (program.nodeCount >= RegexNodesMost) {
        fail(parser, RegexErrorKind::TooLarge, parser.at);
        return -1;
    }
    RegexNode& node = program.nodes[program.nodeCount];
    node = {};
    node.kind = kind;
    node.literal = -1;
    node.child = -1;
    node.sibling = -1;
    return static_cast<int16_t>(program.nodeCount++);
}

// Appends child to parent's children, whose last one is `last` (-1 for none); gives child.
int16_t appendChild(Parser& parser, int16_t parent, int16_t last, int16_t child)
{
    if (last < 0)
        parser.program.nodes[parent].child = child;
    else
        parser.program.nodes[last].sibling = child;
    return child;
}

// The program's unit of a typed character: itself in UTF-8 mode, its Windows-1252 byte in byte
// mode (-1 when the code page has none, so it matches nothing).
int32_t unitOf(const Parser& parser, char32_t character)
{
    return parser.program.utf8 ? static_cast<int32_t>(character) : windows1252Byte(character);
}

int32_t hexValue(char32_t character)
{
    if (character >= U'0' && character <= U'9')
        return static_cast<int32_t>(character - U'0');
    if (character >= U'a' && character <= U'f')
        return static_cast<int32_t>(character - U'a') + 10;
    if (character >= U'A' && character <= U'F')
        return static_cast<int32_t>(character - U'A') + 10;
    return -1;
}

bool isLetterOrDigit(char32_t character)
{
    return (character >= U'0' && character <= U'9') || (character >= U'a' && character <= U'z') ||
           (character >= U'A' && character <= U'Z');
}

bool isTypeLetter(char32_t character)
{
    switch (character) {
    case U'd':
    case U'w':
    case U's':
    case U'D':
    case U'W':
    case U'S':
        return true;
    default:
        return false;
    }
}

// What one escape or plain character of a class or an atom stands for.
struct Item {
    int32_t unit;      // a unit, -1 for one the code page lacks
    char32_t type;     // a \d-like letter, or 0
    RegexOp assertion; // \b or \B outside a class (type is then 'b')
};

// Reads the escape at parser.at (a backslash), leaving at past it.
Item readEscape(Parser& parser, bool inClass)
{
    const int32_t start = parser.at;
    if (start + 1 >= parser.length) {
        fail(parser, RegexErrorKind::BadEscape, start);
        return {};
    }
    const char32_t letter = parser.text[start + 1];
    parser.at = start + 2;
    if (isTypeLetter(letter))
        return {-1, letter, RegexOp::Match};
    if ((letter == U'b' || letter == U'B') && !inClass)
        return {-1, U'b', letter == U'b' ? RegexOp::WordBoundary : RegexOp::NotWordBoundary};
    if (letter == U't')
        return {0x09, 0, RegexOp::Match};
    if (letter == U'x') {
        const int32_t high = start + 2 < parser.length ? hexValue(parser.text[start + 2]) : -1;
        const int32_t low = start + 3 < parser.length ? hexValue(parser.text[start + 3]) : -1;
        if (high < 0 || low < 0) {
            fail(parser, RegexErrorKind::BadHex, start);
            return {};
        }
        parser.at = start + 4;
        return {high * 16 + low, 0, RegexOp::Match};
    }
    if (isLetterOrDigit(letter)) {
        fail(parser, RegexErrorKind::BadEscape, start);
        return {};
    }
    return {unitOf(parser, letter), 0, RegexOp::Match};
}

Item readItem(Parser& parser, bool inClass)
{
    if (parser.text[parser.at] == U'\\')
        return readEscape(parser, inClass);
    return {unitOf(parser, parser.text[parser.at++]), 0, RegexOp::Match};
}

int16_t setNode(Parser& parser, const RegexClassItems& items, int32_t literal)
{
    const int16_t node = newNode(parser, RegexNodeKind::Set);
    if (node < 0)
        return -1;
    int16_t set = 0;
    if (!addRegexSet(parser.program, items, set)) {
        fail(parser, RegexErrorKind::TooLarge, parser.at);
        return -1;
    }
    parser.program.nodes[node].set = set;
    parser.program.nodes[node].literal = literal;
    return node;
}

bool addRange(Parser& parser, RegexClassItems& items, int32_t first, int32_t last)
{
    if (items.rangeCount >= RegexClassItemsMost) {
        fail(parser, RegexErrorKind::TooLarge, parser.at);
        return false;
    }
    items.ranges[items.rangeCount++] = {static_cast<char32_t>(first), static_cast<char32_t>(last)};
    return true;
}

// One item of a class, or a range of two, at parser.at (not the closing ']').
void readClassItem(Parser& parser, RegexClassItems& items)
{
    const int32_t start = parser.at;
    const Item first = readItem(parser, true);
    if (failed(parser))
        return;
    const bool range = atCharacter(parser, U'-') && parser.at + 1 < parser.length &&
                       parser.text[parser.at + 1] != U']';
    if (!range) {
        if (first.type != 0)
            addRegexTypeUnits(items, first.type);
        else if (first.unit >= 0)
            addRange(parser, items, first.unit, first.unit);
        return;
    }
    ++parser.at;
    const Item last = readItem(parser, true);
    if (failed(parser))
        return;
    if (first.type != 0 || last.type != 0 || first.unit < 0 || last.unit < 0 ||
        last.unit < first.unit) {
        fail(parser, RegexErrorKind::BadRange, start);
        return;
    }
    addRange(parser, items, first.unit, last.unit);
}

int16_t parseClass(Parser& parser)
{
    const int32_t open = parser.at++;
    RegexClassItems items{};
    if (atCharacter(parser, U'^')) {
        items.negated = true;
        ++parser.at;
    }
    // A ']' right after the opening stands for itself.
    bool first = true;
    while (!failed(parser)) {
        if (parser.at >= parser.length) {
            fail(parser, RegexErrorKind::MissingBracket, open);
            return -1;
        }
        if (atCharacter(parser, U']') && !first)
            break;
        readClassItem(parser, items);
        first = false;
    }
    if (failed(parser))
        return -1;
    ++parser.at;
    return setNode(parser, items, -1);
}

int16_t unitNode(Parser& parser, const Item& item)
{
    RegexClassItems items{};
    if (item.type != 0) {
        const bool complement = item.type >= U'A' && item.type <= U'Z';
        addRegexTypeUnits(items, complement ? item.type + 0x20 : item.type);
        items.negated = complement;
        return setNode(parser, items, -1);
    }
    if (item.unit < 0)
        return setNode(parser, items, -1);
    addRange(parser, items, item.unit, item.unit);
    return setNode(parser, items, parser.program.anyCase ? -1 : item.unit);
}

int16_t assertionNode(Parser& parser, RegexOp assertion)
{
    const int16_t node = newNode(parser, RegexNodeKind::Assertion);
    if (node >= 0)
        parser.program.nodes[node].assertion = assertion;
    return node;
}

// A count of {m,n} at parser.at: its value, or -1 without a digit, leaving at past it.
int32_t readCount(Parser& parser)
{
    int32_t value = -1;
    while (parser.at < parser.length && parser.text[parser.at] >= U'0' &&
           parser.text[parser.at] <= U'9') {
        const auto digit = static_cast<int32_t>(parser.text[parser.at] - U'0');
        value = value < 0 ? digit : (value > RegexRepeatMost ? value : value * 10 + digit);
        ++parser.at;
    }
    return value;
}

struct Quantifier {
    bool present;
    int32_t least;
    int32_t most; // -1: no limit
};

// The quantifier at parser.at, if one starts there, leaving at past it (and past a lazy '?'
// only in parseQuantified). A '{' that does not open {m}, {m,} or {m,n} is a plain character.
Quantifier readQuantifier(Parser& parser)
{
    if (parser.at >= parser.length)
        return {};
    const char32_t character = parser.text[parser.at];
    if (character == U'*' || character == U'+' || character == U'?') {
        ++parser.at;
        return {true, character == U'+' ? 1 : 0, character == U'?' ? 1 : -1};
    }
    if (character != U'{')
        return {};
    const int32_t open = parser.at++;
    const int32_t least = readCount(parser);
    int32_t most = least;
    if (least >= 0 && atCharacter(parser, U',')) {
        ++parser.at;
        most = readCount(parser);
    }
    if (least < 0 || !atCharacter(parser, U'}')) {
        parser.at = open;
        return {};
    }
    ++parser.at;
    if (least > RegexRepeatMost || most > RegexRepeatMost || (most >= 0 && most < least)) {
        fail(parser, RegexErrorKind::BadRepeat, open);
        return {};
    }
    return {true, least, most};
}

int16_t parseAlternation(Parser& parser);

// The descent recurses once per group; parseGroup refuses a group deeper than
// RegexNestingMost, so the stack holds at most that many rounds of these five functions.
// NOLINTBEGIN(misc-no-recursion)
int16_t parseGroup(Parser& parser)
{
    const int32_t open = parser.at++;
    if (atCharacter(parser, U'?')) {
        if (parser.at + 1 >= parser.length || parser.text[parser.at + 1] != U':') {
            fail(parser, RegexErrorKind::UnsupportedGroup, open);
            return -1;
        }
        parser.at += 2;
    }
    if (parser.depth >= RegexNestingMost) {
        fail(parser, RegexErrorKind::TooLarge, open);
        return -1;
    }
    ++parser.depth;
    const int16_t inner = parseAlternation(parser);
    --parser.depth;
    if (failed(parser))
        return -1;
    if (!atCharacter(parser, U')')) {
        fail(parser, RegexErrorKind::MissingParenthesis, open);
        return -1;
    }
    ++parser.at;
    return inner;
}

// An atom at parser.at; `repeatable` tells whether a quantifier may follow it.
int16_t parseAtom(Parser& parser, bool& repeatable)
{
    repeatable = true;
    const char32_t character = parser.text[parser.at];
    switch (character) {
    case U'(':
        return parseGroup(parser);
    case U'[':
        return parseClass(parser);
    case U'.': {
        ++parser.at;
        RegexClassItems items{};
        items.negated = true;
        addRange(parser, items, U'\n', U'\n');
        return setNode(parser, items, -1);
    }
    case U'^':
    case U'$':
        ++parser.at;
        repeatable = false;
        return assertionNode(parser, character == U'^' ? RegexOp::LineStart : RegexOp::LineEnd);
    default:
        break;
    }
    const int32_t start = parser.at;
    if (readQuantifier(parser).present || failed(parser)) {
        fail(parser, RegexErrorKind::NothingToRepeat, start);
        return -1;
    }
    const Item item = readItem(parser, false);
    if (failed(parser))
        return -1;
    if (item.type == U'b') {
        repeatable = false;
        return assertionNode(parser, item.assertion);
    }
    return unitNode(parser, item);
}

int16_t parseQuantified(Parser& parser)
{
    bool repeatable = true;
    int16_t atom = parseAtom(parser, repeatable);
    if (failed(parser))
        return -1;
    const int32_t start = parser.at;
    const Quantifier quantifier = readQuantifier(parser);
    if (!quantifier.present || failed(parser))
        return atom;
    if (!repeatable) {
        fail(parser, RegexErrorKind::NothingToRepeat, start);
        return -1;
    }
    const int16_t repeat = newNode(parser, RegexNodeKind::Repeat);
    if (repeat < 0)
        return -1;
    RegexNode& node = parser.program.nodes[repeat];
    node.least = quantifier.least;
    node.most = quantifier.most;
    node.greedy = !atCharacter(parser, U'?');
    node.child = atom;
    if (!node.greedy)
        ++parser.at;
    const int32_t after = parser.at;
    if (readQuantifier(parser).present)
        fail(parser, RegexErrorKind::NothingToRepeat, after);
    return failed(parser) ? static_cast<int16_t>(-1) : repeat;
}

int16_t parseConcat(Parser& parser)
{
    const int16_t concat = newNode(parser, RegexNodeKind::Concat);
    int16_t last = -1;
    while (concat >= 0 && !failed(parser) && parser.at < parser.length &&
           !atCharacter(parser, U'|') && !atCharacter(parser, U')')) {
        const int16_t item = parseQuantified(parser);
        if (item >= 0)
            last = appendChild(parser, concat, last, item);
    }
    return failed(parser) ? static_cast<int16_t>(-1) : concat;
}

int16_t parseAlternation(Parser& parser)
{
    const int16_t first = parseConcat(parser);
    if (failed(parser) || !atCharacter(parser, U'|'))
        return first;
    const int16_t alternation = newNode(parser, RegexNodeKind::Alternation);
    int16_t last =
        alternation < 0 ? static_cast<int16_t>(-1) : appendChild(parser, alternation, -1, first);
    while (!failed(parser) && atCharacter(parser, U'|')) {
        ++parser.at;
        const int16_t next = parseConcat(parser);
        if (next >= 0)
            last = appendChild(parser, alternation, last, next);
    }
    return failed(parser) ? static_cast<int16_t>(-1) : alternation;
}
// NOLINTEND(misc-no-recursion)

} // namespace

void parseRegex(const char32_t* text, int32_t length, RegexProgram& program)
{
    program.error = {RegexErrorKind::None, 0};
    program.nodeCount = 0;
    program.setCount = 0;
    program.rangeCount = 0;
    program.root = -1;
    if (length > RegexPatternLimit) {
        program.error = {RegexErrorKind::PatternTooLong, RegexPatternLimit};
        return;
    }
    Parser parser{text, length, 0, program, 0};
    const int16_t root = parseAlternation(parser);
    if (!failed(parser) && parser.at < length)
        fail(parser, RegexErrorKind::UnmatchedParenthesis, parser.at);
    program.root = failed(parser) ? static_cast<int16_t>(-1) : root;
}
