// The Pike VM and the global matching loop. A search keeps, per place, the threads waiting to
// take the unit there, in preference order with each instruction once; a thread that matches
// ends every thread it is preferred to, and the threads preferred to it run on, since one of
// them may still match longer.
#include "regex/regex_spans.h"

#include <cstring>

#include "regex/regex_units.h"

namespace
{

constexpr int32_t Kernel = 0;
constexpr int32_t Ready = 1;

struct Row {
    const unsigned char* bytes;
    int32_t length;
    bool utf8;
};

// Whether the unit that ends at `at` is a word unit (false at the row's start).
bool wordBefore(const Row& row, int32_t at)
{
    if (at == 0)
        return false;
    int32_t start = at - 1;
    while (row.utf8 && start > 0 && at - start < 4 && (row.bytes[start] & 0xC0) == 0x80)
        --start;
    const RegexUnit unit = regexUnitAt(row.bytes, row.length, start, row.utf8);
    return start + unit.width == at && regexWordUnit(unit);
}

void newRound(RegexThreads& threads)
{
    if (++threads.markRound == 0) {
        std::memset(threads.marks, 0, sizeof threads.marks);
        std::memset(threads.readyMarks, 0, sizeof threads.readyMarks);
        threads.markRound = 1;
    }
}

// No repetition began its turn here.
constexpr uint8_t NotFresh = 0;

// The fresh level at an instruction: only repetitions that hold it can have begun here.
uint8_t freshAt(const RegexProgram& program, int32_t pc, uint8_t fresh)
{
    return fresh > program.loopDepth[pc] ? NotFresh : fresh;
}

void push(const RegexProgram& program, RegexThreads& threads, int32_t& depth, int32_t pc,
          uint8_t fresh)
{
    threads.stack[depth] = static_cast<uint16_t>(pc);
    threads.stackFresh[depth++] = freshAt(program, pc, fresh);
}

// Where a Loop leads: out of its repetition when the turn began here (it matched nothing, and
// a backtracking engine stops repeating then), else back to the repetition's split.
void pushLoop(const RegexProgram& program, RegexThreads& threads, int32_t& depth,
              const RegexInstruction& instruction, uint8_t fresh)
{
    const uint8_t level = program.loopDepth[instruction.next + 1];
    if (fresh != NotFresh && fresh <= level)
        push(program, threads, depth, instruction.other, fresh);
    else
        push(program, threads, depth, instruction.next, fresh);
}

void pushLoopSplit(const RegexProgram& program, RegexThreads& threads, int32_t& depth, int32_t pc,
                   const RegexInstruction& instruction, uint8_t fresh)
{
    const uint8_t level = program.loopDepth[pc + 1];
    const uint8_t bodyFresh = fresh == NotFresh ? level : fresh;
    const auto fresherFor = [&](int32_t target) { return target == pc + 1 ? bodyFresh : fresh; };
    push(program, threads, depth, instruction.other, fresherFor(instruction.other));
    push(program, threads, depth, instruction.next, fresherFor(instruction.next));
}

// Follows pc, for a thread that started at `start`, through everything that takes no unit at
// the place, appending the Consume and Match instructions reached to the ready list once each.
void follow(const RegexProgram& program, RegexThreads& threads, int32_t& ready, uint16_t pc,
            int32_t start, const RegexPlace& place)
{
    int32_t depth = 0;
    push(program, threads, depth, pc, NotFresh);
    while (depth > 0) {
        --depth;
        const uint16_t at = threads.stack[depth];
        const uint8_t fresh = threads.stackFresh[depth];
        ++threads.steps;
        uint32_t& mark = threads.marks[at * RegexFreshLevels + fresh];
        if (mark == threads.markRound)
            continue;
        mark = threads.markRound;
        const RegexInstruction& instruction = program.code[at];
        switch (instruction.op) {
        case RegexOp::Consume:
        case RegexOp::Match:
            if (threads.readyMarks[at] != threads.markRound) {
                threads.readyMarks[at] = threads.markRound;
                threads.pcs[Ready][ready] = at;
                threads.starts[Ready][ready++] = start;
            }
            break;
        case RegexOp::Split:
            push(program, threads, depth, instruction.other, fresh);
            push(program, threads, depth, instruction.next, fresh);
            break;
        case RegexOp::LoopSplit:
            pushLoopSplit(program, threads, depth, at, instruction, fresh);
            break;
        case RegexOp::Loop:
            pushLoop(program, threads, depth, instruction, fresh);
            break;
        default:
            if (regexAnchorHolds(instruction.op, place))
                push(program, threads, depth, instruction.next, fresh);
            break;
        }
    }
}

struct Found {
    bool found;
    int32_t start;
    int32_t end;
};

// The preferred match that starts at `from` or later (at `from` alone when anchored; not empty
// at `from` when nonEmpty).
Found search(const RegexProgram& program, RegexThreads& threads, const Row& row, int32_t from,
             bool anchored, bool nonEmpty)
{
    Found best{};
    int32_t waiting = 0;
    bool before = wordBefore(row, from);
    for (int32_t at = from;;) {
        RegexUnit unit{0, 1, false};
        if (at < row.length)
            unit = regexUnitAt(row.bytes, row.length, at, row.utf8);
        const bool after = at < row.length && regexWordUnit(unit);
        const RegexPlace place{at == 0, at == row.length, before, after};
        newRound(threads);
        int32_t ready = 0;
        for (int32_t k = 0; k < waiting; ++k)
            follow(program, threads, ready, threads.pcs[Kernel][k], threads.starts[Kernel][k],
                   place);
        if (!best.found && (!anchored || at == from))
            follow(program, threads, ready, 0, at, place);
        waiting = 0;
        for (int32_t k = 0; k < ready; ++k) {
            ++threads.steps;
            const RegexInstruction& instruction = program.code[threads.pcs[Ready][k]];
            const int32_t start = threads.starts[Ready][k];
            if (instruction.op == RegexOp::Match) {
                if (nonEmpty && start == at)
                    continue;
                best = {true, start, at};
                break;
            }
            if (at < row.length && regexSetAccepts(program, program.sets[instruction.set], unit)) {
                threads.pcs[Kernel][waiting] = static_cast<uint16_t>(instruction.next);
                threads.starts[Kernel][waiting++] = start;
            }
        }
        if (at >= row.length || (waiting == 0 && (best.found || anchored)))
            break;
        at += unit.width;
        before = after;
    }
    return best;
}

int32_t unitWidth(const Row& row, int32_t at)
{
    return regexUnitAt(row.bytes, row.length, at, row.utf8).width;
}

} // namespace

RegexSpans regexMatchSpans(const RegexProgram& program, RegexThreads& threads,
                           const unsigned char* row, int32_t length, RegexSpan* spans,
                           int32_t capacity)
{
    const Row subject{row, length, program.utf8};
    RegexSpans result{};
    for (int32_t from = 0; from <= length && result.count < capacity;) {
        Found found = search(program, threads, subject, from, false, false);
        if (!found.found)
            break;
        result.matched = true;
        if (found.end == found.start) {
            const int32_t place = found.end;
            found = search(program, threads, subject, place, true, true);
            if (!found.found) {
                if (place >= length)
                    break;
                from = place + unitWidth(subject, place);
                continue;
            }
        }
        spans[result.count++] = {found.start, found.end};
        from = found.end;
    }
    return result;
}
