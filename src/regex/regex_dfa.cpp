// The lazy DFA's states and transitions. A state keeps the instructions threads wait at after
// a unit (its "kernel"); a transition follows the kernel and the program's start through
// splits, jumps and the anchors that hold between the unit before and the unit read, then
// takes that unit. Bytes of the slow class (UTF-8 from 0x80) decode a character and are never
// cached, since one class stands for every such character.
#include "regex/regex_dfa.h"

#include <cstring>

#include "regex/regex_units.h"
#include "state/line_ends.h"

namespace
{

constexpr int32_t Unknown = -1;
constexpr int32_t Matched = -2;
constexpr uint8_t AtStart = 1;
constexpr uint8_t AfterWord = 2;

void resetCache(const RegexProgram& program, RegexDfaCache& cache)
{
    cache.program = &program;
    cache.generation = program.generation;
    cache.stateCount = 0;
    cache.startState = -1;
    cache.instructionsUsed = 0;
    std::memset(cache.hashSlots, 0xFF, sizeof cache.hashSlots);
}

// Follows kernel (count instructions) and the start through everything that takes no unit at
// the place; leaves the Consume instructions reached in cache.reached and gives their count,
// or -1 when Match is reached.
int32_t followFrom(const RegexProgram& program, RegexDfaCache& cache, const uint16_t* kernel,
                   int32_t count, const RegexPlace& place)
{
    if (++cache.markRound == 0) {
        std::memset(cache.marks, 0, sizeof cache.marks);
        cache.markRound = 1;
    }
    int32_t reached = 0;
    int32_t depth = 0;
    cache.stack[depth++] = 0;
    for (int32_t k = count - 1; k >= 0; --k)
        cache.stack[depth++] = kernel[k];
    while (depth > 0) {
        const uint16_t pc = cache.stack[--depth];
        if (cache.marks[pc] == cache.markRound)
            continue;
        cache.marks[pc] = cache.markRound;
        const RegexInstruction& instruction = program.code[pc];
        switch (instruction.op) {
        case RegexOp::Consume:
            cache.reached[reached++] = pc;
            break;
        case RegexOp::Match:
            return -1;
        case RegexOp::Split:
        case RegexOp::LoopSplit:
            cache.stack[depth++] = static_cast<uint16_t>(instruction.other);
            cache.stack[depth++] = static_cast<uint16_t>(instruction.next);
            break;
        default:
            if (regexAnchorHolds(instruction.op, place))
                cache.stack[depth++] = static_cast<uint16_t>(instruction.next);
            break;
        }
    }
    return reached;
}

uint32_t stateHash(const uint16_t* kernel, int32_t count, uint8_t flags)
{
    uint32_t hash = 2166136261U ^ flags;
    for (int32_t k = 0; k < count; ++k)
        hash = (hash ^ kernel[k]) * 16777619U;
    return hash;
}

bool sameState(const RegexDfaCache& cache, int32_t state, const uint16_t* kernel, int32_t count,
               uint8_t flags)
{
    return cache.flags[state] == flags && cache.instructionCount[state] == count &&
           std::memcmp(cache.instructions + cache.firstInstruction[state], kernel,
                       sizeof(uint16_t) * static_cast<size_t>(count)) == 0;
}

// The state of this kernel (sorted, no repeats) and flags, made when new; -1 when the cache is
// full.
int32_t stateOf(const RegexProgram& program, RegexDfaCache& cache, const uint16_t* kernel,
                int32_t count, uint8_t flags)
{
    constexpr uint32_t slotCount = RegexDfaStatesMost * 2;
    uint32_t slot = stateHash(kernel, count, flags) % slotCount;
    for (; cache.hashSlots[slot] >= 0; slot = (slot + 1) % slotCount)
        if (sameState(cache, cache.hashSlots[slot], kernel, count, flags))
            return cache.hashSlots[slot];
    if (cache.stateCount >= RegexDfaStatesMost ||
        cache.instructionsUsed + count > RegexDfaInstructionsMost)
        return -1;
    const int32_t state = cache.stateCount++;
    cache.hashSlots[slot] = static_cast<int16_t>(state);
    cache.firstInstruction[state] = cache.instructionsUsed;
    cache.instructionCount[state] = count;
    std::memcpy(cache.instructions + cache.instructionsUsed, kernel,
                sizeof(uint16_t) * static_cast<size_t>(count));
    cache.instructionsUsed += count;
    cache.flags[state] = flags;
    cache.endMatches[state] = -1;
    int32_t* row = cache.transitions + static_cast<ptrdiff_t>(state) * program.classCount;
    for (int32_t k = 0; k < program.classCount; ++k)
        row[k] = Unknown;
    return state;
}

// Copies a state's kernel into cache.kernel, which survives a flush; gives its count.
int32_t copyKernel(RegexDfaCache& cache, int32_t state)
{
    const int32_t count = cache.instructionCount[state];
    std::memcpy(cache.kernel, cache.instructions + cache.firstInstruction[state],
                sizeof(uint16_t) * static_cast<size_t>(count));
    return count;
}

// The state after reading `unit` in `state`, or Matched when a match ends before it.
int32_t transition(const RegexProgram& program, RegexDfaCache& cache, int32_t state,
                   const RegexUnit& unit, int32_t unitClass)
{
    const uint8_t flags = cache.flags[state];
    const bool wordAfter = regexWordUnit(unit);
    const RegexPlace place{(flags & AtStart) != 0, false, (flags & AfterWord) != 0, wordAfter};
    const int32_t reached =
        followFrom(program, cache, cache.kernel, copyKernel(cache, state), place);
    const bool cacheable = unitClass != program.slowClass;
    int32_t* slot =
        cache.transitions + static_cast<ptrdiff_t>(state) * program.classCount + unitClass;
    if (reached < 0) {
        if (cacheable)
            *slot = Matched;
        return Matched;
    }
    // The next kernel in instruction order: marks from a fresh round, then a sweep.
    int32_t count = 0;
    uint64_t taken[RegexInstructionsMost / 64] = {};
    for (int32_t k = 0; k < reached; ++k) {
        const RegexInstruction& instruction = program.code[cache.reached[k]];
        if (regexSetAccepts(program, program.sets[instruction.set], unit)) {
            const auto next = static_cast<uint16_t>(instruction.next);
            taken[next >> 6] |= uint64_t{1} << (next & 63);
        }
    }
    for (int32_t word = 0; word < RegexInstructionsMost / 64; ++word)
        for (uint64_t bits = taken[word]; bits != 0; bits &= bits - 1)
            cache.kernel[count++] = static_cast<uint16_t>(word * 64 + __builtin_ctzll(bits));
    const uint8_t nextFlags = wordAfter ? AfterWord : 0;
    int32_t next = stateOf(program, cache, cache.kernel, count, nextFlags);
    if (next < 0) {
        resetCache(program, cache);
        ++cache.flushes;
        return stateOf(program, cache, cache.kernel, count, nextFlags);
    }
    if (cacheable)
        *slot = next * program.classCount;
    return next;
}

bool matchesAtEnd(const RegexProgram& program, RegexDfaCache& cache, int32_t state)
{
    if (cache.endMatches[state] < 0) {
        const uint8_t flags = cache.flags[state];
        const RegexPlace place{(flags & AtStart) != 0, true, (flags & AfterWord) != 0, false};
        const int32_t count = copyKernel(cache, state);
        cache.endMatches[state] =
            followFrom(program, cache, cache.kernel, count, place) < 0 ? 1 : 0;
    }
    return cache.endMatches[state] != 0;
}

int32_t startState(const RegexProgram& program, RegexDfaCache& cache)
{
    if (cache.program != &program || cache.generation != program.generation)
        resetCache(program, cache);
    if (cache.startState < 0 || cache.startState >= cache.stateCount)
        cache.startState = stateOf(program, cache, cache.kernel, 0, AtStart);
    return cache.startState;
}

// Where the text of the line at `at` stops: its first CR or LF, or the block's end.
size_t lineEndFrom(const unsigned char* block, size_t at, size_t length)
{
    while (at < length && !endsLineText(block[at]))
        ++at;
    return at;
}

} // namespace

RegexRowFound regexFirstMatchingRow(const RegexProgram& program, RegexDfaCache& cache,
                                    const unsigned char* block, size_t length, int32_t rowBytes)
{
    const auto piece = static_cast<size_t>(rowBytes);
    for (size_t lineStart = 0; lineStart <= length;) {
        const size_t lineEnd = lineEndFrom(block, lineStart, length);
        for (size_t start = lineStart;;) {
            const size_t end = lineEnd - start > piece ? start + piece : lineEnd;
            const auto rowLength = static_cast<int32_t>(end - start);
            if (regexRowMatches(program, cache, block + start, rowLength))
                return {true, start, rowLength};
            start = end;
            if (start >= lineEnd)
                break;
        }
        if (lineEnd >= length)
            break;
        // Past its LF, CR LF or lone CR; a CR that ends the block is taken as lone.
        const int next = lineEnd + 1 < length ? block[lineEnd + 1] : NoByte;
        lineStart = lineEnd + static_cast<size_t>(lineEndLength(block[lineEnd], next));
    }
    return {};
}

bool regexRowMatches(const RegexProgram& program, RegexDfaCache& cache, const unsigned char* row,
                     int32_t length)
{
    const int32_t classes = program.classCount;
    int32_t entry = startState(program, cache) * classes;
    for (int32_t at = 0; at < length;) {
        const int32_t unitClass = program.byteClass[row[at]];
        const int32_t next = cache.transitions[entry + unitClass];
        if (next >= 0) {
            entry = next;
            ++at;
            continue;
        }
        const RegexUnit unit = regexUnitAt(row, length, at, program.utf8);
        const int32_t state =
            next == Unknown ? transition(program, cache, entry / classes, unit, unitClass) : next;
        if (state == Matched)
            return true;
        entry = state * classes;
        at += unit.width;
    }
    return matchesAtEnd(program, cache, entry / classes);
}
