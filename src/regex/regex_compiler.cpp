// Emitting the NFA from the syntax nodes (a counted repetition is its atom emitted again for
// each count), the required literal (the longest run of fixed units every match holds), and
// the classes of bytes that the lazy DFA's transitions are indexed by.
#include "regex/regex_compiler.h"

#include <cstring>

#include "regex/regex_parser.h"
#include "regex/regex_units.h"
#include "state/utf8_decoding.h"

namespace
{

// Reaching the cap already counts as over it, since the closing Match still needs a slot. The
// first error stays: a TooLarge is recorded only where none is set yet.
bool overBudget(RegexProgram& program)
{
    if (program.codeLength < RegexInstructionsMost)
        return false;
    if (program.error.kind == RegexErrorKind::None)
        program.error = {RegexErrorKind::TooLarge, 0};
    return true;
}

// Returns the new instruction's index, or -1 when the program is full, which callers test before
// they index code with it. An instruction starts out falling through to the one after it, so only
// jumps and splits need their targets patched.
int16_t emit(RegexProgram& program, RegexOp op)
{
    if (overBudget(program))
        return -1;
    const auto pc = static_cast<int16_t>(program.codeLength++);
    program.code[pc] = {op, 0, static_cast<int16_t>(pc + 1), -1};
    // Cleared here because emitRepeat only ever increments it, and the program record is used
    // again from one compile to the next.
    program.loopDepth[pc] = 0;
    return pc;
}

// The branch of a split that leaves a repetition: other when greedy, next when lazy.
int16_t& exitOf(RegexProgram& program, int16_t split, bool greedy)
{
    return greedy ? program.code[split].other : program.code[split].next;
}

void emitNode(RegexProgram& program, int16_t index);

// The emitter walks the parser's tree, one level per group or repetition, so it recurses at
// most as deep as the parser allowed (RegexNestingMost groups).
// NOLINTBEGIN(misc-no-recursion)
void emitChildren(RegexProgram& program, int16_t first)
{
    for (int16_t child = first; child >= 0; child = program.nodes[child].sibling)
        emitNode(program, child);
}

// For a|b this gives 0 Split (next 1, other 3), 1 Consume a, 2 Jump to 4, 3 Consume b, with the
// end at 4. Earlier branches are reached through next, so they keep priority in pattern order.
void emitAlternation(RegexProgram& program, const RegexNode& node)
{
    // The jumps to the end are chained through their next fields until the end is known.
    int16_t jumps = -1;
    for (int16_t child = node.child; child >= 0 && !overBudget(program);
         child = program.nodes[child].sibling) {
        // The last branch needs neither split nor jump: it runs straight on into what follows the
        // alternation.
        if (program.nodes[child].sibling < 0) {
            emitNode(program, child);
            break;
        }
        const int16_t split = emit(program, RegexOp::Split);
        emitNode(program, child);
        const int16_t jump = emit(program, RegexOp::Jump);
        if (split < 0 || jump < 0)
            return;
        program.code[jump].next = jumps;
        jumps = jump;
        // The code length is now where the next branch will start, so the split's second way leads
        // there.
        program.code[split].other = static_cast<int16_t>(program.codeLength);
    }
    while (jumps >= 0 && !overBudget(program)) {
        const int16_t previous = program.code[jumps].next;
        program.code[jumps].next = static_cast<int16_t>(program.codeLength);
        jumps = previous;
    }
}

// The required copies come first, then either one loop (most below 0) or the optional copies. For
// a+ that is 0 Consume, 1 LoopSplit (next 2, other 4), 2 Consume, 3 Loop (next 1, other 4).
void emitRepeat(RegexProgram& program, const RegexNode& node)
{
    // Nested counts multiply, so the budget is tested at each copy rather than after the last.
    for (int32_t count = 0; count < node.least && !overBudget(program); ++count)
        emitNode(program, node.child);
    if (node.most < 0) {
        const int16_t loop = emit(program, RegexOp::LoopSplit);
        emitNode(program, node.child);
        const int16_t back = emit(program, RegexOp::Loop);
        if (loop < 0 || back < 0 || overBudget(program))
            return;
        // Each unbounded loop adds one level to its body and its Loop, but not to its own
        // LoopSplit. In (a*)* the inner Consume reaches depth 2 while the outer Loop stays at 1.
        for (int32_t pc = loop + 1; pc <= back; ++pc) {
            if (++program.loopDepth[pc] > RegexLoopDepthMost) {
                program.error = {RegexErrorKind::TooLarge, 0};
                return;
            }
        }
        program.code[back].next = loop;
        program.code[back].other = static_cast<int16_t>(program.codeLength);
        program.code[loop].next = static_cast<int16_t>(loop + 1);
        program.code[loop].other = static_cast<int16_t>(program.codeLength);
        // Lazy swaps the two ways, so leaving is preferred to another round.
        if (!node.greedy) {
            program.code[loop].next = static_cast<int16_t>(program.codeLength);
            program.code[loop].other = static_cast<int16_t>(loop + 1);
        }
        return;
    }
    // Optional copies, each split leaving to the end; the exits are chained until it is known.
    int16_t exits = -1;
    for (int32_t count = node.least; count < node.most && !overBudget(program); ++count) {
        const int16_t split = emit(program, RegexOp::Split);
        if (split < 0)
            return;
        // The way out holds the index of the previous split for now, -1 ending the chain. Greedy
        // a{1,3} makes splits at 1 and 3: split 3 has other 1 and split 1 has other -1, until the
        // loop below points both at 5.
        program.code[split].next = node.greedy ? static_cast<int16_t>(split + 1) : exits;
        program.code[split].other = node.greedy ? exits : static_cast<int16_t>(split + 1);
        exits = split;
        emitNode(program, node.child);
    }
    while (exits >= 0 && !overBudget(program)) {
        int16_t& exit = exitOf(program, exits, node.greedy);
        // Read before the overwrite, as the same field is both the link of the chain and the final
        // target.
        const int16_t previous = exit;
        exit = static_cast<int16_t>(program.codeLength);
        exits = previous;
    }
}

void emitNode(RegexProgram& program, int16_t index)
{
    // A negative index is an absent child, which emits nothing.
    if (index < 0 || overBudget(program))
        return;
    const RegexNode& node = program.nodes[index];
    switch (node.kind) {
    case RegexNodeKind::Set: {
        const int16_t pc = emit(program, RegexOp::Consume);
        if (pc >= 0)
            program.code[pc].set = static_cast<uint16_t>(node.set);
        break;
    }
    case RegexNodeKind::Assertion:
        // The node carries its own opcode, and the assertion consumes no unit.
        emit(program, node.assertion);
        break;
    case RegexNodeKind::Concat:
        emitChildren(program, node.child);
        break;
    case RegexNodeKind::Alternation:
        emitAlternation(program, node);
        break;
    case RegexNodeKind::Repeat:
        emitRepeat(program, node);
        break;
    }
}
// NOLINTEND(misc-no-recursion)

// Fixed bytes of a node: `exact` when the node matches these bytes alone, and the longest
// bytes every match holds.
struct LiteralFacts {
    bool exact;
    unsigned char bytes[RegexLiteralMost]; // exact: what it matches
    // Once exact is false, bytes and length are only the run being gathered, and callers go by
    // required alone.
    int32_t length;
    unsigned char required[RegexLiteralMost];
    int32_t requiredLength;
};

// On a tie the earlier run stays, and an empty run never replaces anything. length must not pass
// RegexLiteralMost, the size of required.
void keepLonger(LiteralFacts& facts, const unsigned char* bytes, int32_t length)
{
    if (length > facts.requiredLength) {
        std::memcpy(facts.required, bytes, static_cast<size_t>(length));
        facts.requiredLength = length;
    }
}

// Appends bytes to the exact run; a run that would pass the cap ends as a requirement.
void appendExact(LiteralFacts& facts, const unsigned char* bytes, int32_t length)
{
    // Were the cap 4, abc followed by de would keep abc as a requirement and start a new run with
    // de.
    if (facts.length + length > RegexLiteralMost) {
        keepLonger(facts, facts.bytes, facts.length);
        facts.exact = false;
        facts.length = 0;
        length = length > RegexLiteralMost ? RegexLiteralMost : length;
    }
    std::memcpy(facts.bytes + facts.length, bytes, static_cast<size_t>(length));
    facts.length += length;
}

int32_t unitBytes(const RegexProgram& program, int32_t unit, unsigned char* out)
{
    if (program.utf8)
        return encodeUtf8(static_cast<char32_t>(unit), out);
    out[0] = static_cast<unsigned char>(unit);
    return 1;
}

LiteralFacts literalFacts(const RegexProgram& program, int16_t index);

// The same walk over the tree as the emitter's, and as deep at most.
// NOLINTBEGIN(misc-no-recursion)
LiteralFacts concatFacts(const RegexProgram& program, const RegexNode& node)
{
    LiteralFacts facts{};
    facts.exact = true;
    // For ab[0-9]cde the run ab is kept, the digit set ends it, and cde then replaces it as the
    // longer one.
    for (int16_t child = node.child; child >= 0; child = program.nodes[child].sibling) {
        const LiteralFacts part = literalFacts(program, child);
        if (part.exact) {
            appendExact(facts, part.bytes, part.length);
            continue;
        }
        // A child without fixed bytes parts its neighbours, so the runs on its two sides must not
        // be joined. Its own required run still counts, as every match of the whole holds one of
        // the child.
        keepLonger(facts, facts.bytes, facts.length);
        keepLonger(facts, part.required, part.requiredLength);
        facts.exact = false;
        facts.length = 0;
    }
    // The last run has no child after it to end it, so it is compared here.
    keepLonger(facts, facts.bytes, facts.length);
    return facts;
}

LiteralFacts repeatFacts(const RegexProgram& program, const RegexNode& node)
{
    LiteralFacts facts{};
    // The atom may be missing altogether, so nothing in it is required.
    if (node.least == 0)
        return facts;
    const LiteralFacts part = literalFacts(program, node.child);
    if (!part.exact) {
        keepLonger(facts, part.required, part.requiredLength);
        return facts;
    }
    facts.exact = node.most == node.least;
    // Only whole copies that fit are added, so appendExact never meets its cap here. For (ab){2,3}
    // the run is abab, required but not exact.
    for (int32_t count = 0; count < node.least && facts.length + part.length <= RegexLiteralMost;
         ++count)
        appendExact(facts, part.bytes, part.length);
    keepLonger(facts, facts.bytes, facts.length);
    // Copies left out for want of room make the run a mere part of the match. With a cap of 32,
    // (abcde){10} stops at 30 bytes instead of 50 and is no longer exact.
    facts.exact = facts.exact && facts.length == part.length * node.least;
    return facts;
}

LiteralFacts literalFacts(const RegexProgram& program, int16_t index)
{
    LiteralFacts facts{};
    const RegexNode& node = program.nodes[index];
    switch (node.kind) {
    case RegexNodeKind::Assertion:
        // An assertion matches no bytes, so it is exact with length 0 and lets the runs on both
        // sides of it join.
        facts.exact = true;
        break;
    case RegexNodeKind::Set:
        // A negative literal marks a set that is not one fixed unit, and it yields no bytes.
        facts.exact = node.literal >= 0;
        if (facts.exact)
            facts.length = unitBytes(program, node.literal, facts.bytes);
        keepLonger(facts, facts.bytes, facts.length);
        break;
    case RegexNodeKind::Concat:
        return concatFacts(program, node);
    case RegexNodeKind::Alternation:
        // The branches are not compared, so an alternation is neither exact nor requires anything.
        break;
    case RegexNodeKind::Repeat:
        return repeatFacts(program, node);
    }
    return facts;
}
// NOLINTEND(misc-no-recursion)

// Bytes act alike when every set and \b treat them alike; in UTF-8 mode bytes from 0x80 start
// or continue a character and take the slow class.
void assignByteClasses(RegexProgram& program)
{
    // Each byte is compared with the first byte of each class found so far and joins the class
    // that agrees, or opens a new one. Where word units are letters, digits and the underscore,
    // the single set [0-9] in UTF-8 mode gives 0 for other ASCII, 1 for digits, 2 for the
    // remaining word bytes and 3 for the slow class.
    const int32_t fastBytes = program.utf8 ? 0x80 : 256;
    program.classCount = 0;
    unsigned char representative[256];
    for (int32_t byte = 0; byte < fastBytes; ++byte) {
        const RegexUnit unit{static_cast<char32_t>(byte), 1, true};
        int32_t found = -1;
        for (int32_t k = 0; k < program.classCount && found < 0; ++k) {
            const RegexUnit other{representative[k], 1, true};
            bool alike = regexWordUnit(unit) == regexWordUnit(other);
            for (int32_t set = 0; set < program.setCount && alike; ++set) {
                alike = regexSetAccepts(program, program.sets[set], unit) ==
                        regexSetAccepts(program, program.sets[set], other);
            }
            found = alike ? k : -1;
        }
        if (found < 0) {
            found = program.classCount++;
            representative[found] = static_cast<unsigned char>(byte);
        }
        program.byteClass[byte] = static_cast<unsigned char>(found);
    }
    // In byte mode all 256 bytes are classed above, so there is no slow class and the loop below
    // does not run.
    program.slowClass = program.utf8 ? program.classCount++ : -1;
    for (int32_t byte = fastBytes; byte < 256; ++byte)
        program.byteClass[byte] = static_cast<unsigned char>(program.slowClass);
}

int32_t decodePattern(const char* pattern, int32_t length, char32_t* text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(pattern);
    int32_t count = 0;
    // Stops one character past the limit, which text has room for, so an overlong pattern shows in
    // the count without overrunning the array.
    for (int32_t at = 0; at < length && count <= RegexPatternLimit;) {
        const DecodedCharacter decoded = decodeUtf8(bytes + at, length - at);
        text[count++] = decoded.code;
        at += decoded.bytes;
    }
    return count;
}

} // namespace

// On an error the code may be partly emitted and its jumps unpatched, so program.error must be
// checked before the rest is used.
void compileRegex(const char* pattern, int32_t length, bool utf8, bool anyCase,
                  RegexProgram& program)
{
    program.utf8 = utf8;
    program.anyCase = anyCase;
    // Skips 0 when the counter wraps, so no compiled program carries generation 0.
    program.generation = program.generation + 1 == 0 ? 1 : program.generation + 1;
    program.codeLength = 0;
    program.literalLength = 0;
    setRegexFolding(program);
    char32_t text[RegexPatternLimit + 1];
    parseRegex(text, decodePattern(pattern, length, text), program);
    if (program.error.kind != RegexErrorKind::None)
        return;
    emitNode(program, program.root);
    emit(program, RegexOp::Match);
    // Tested after Match as well, because that last instruction can be the one that finds the
    // program full.
    if (program.error.kind != RegexErrorKind::None)
        return;
    const LiteralFacts facts = literalFacts(program, program.root);
    program.literalLength = facts.requiredLength;
    std::memcpy(program.literal, facts.required, static_cast<size_t>(facts.requiredLength));
    assignByteClasses(program);
}
