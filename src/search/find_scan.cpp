// The match rule of a find over one block of file bytes. Candidates are reached with memchr
// on the literal's rarest byte, or, when even that byte is common in the file or may be one of
// several values (any case), sixteen places compared at a time, on it and on one more literal
// byte when it is common; the matcher decides each candidate, and only a match is checked
// against the rows: its line's origin (the byte after the last line end before it: LF, CR LF
// or a lone CR), and the row piece that holds it.
#include "search/find_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "search/matcher.h"
#include "state/byte_lanes.h"
#include "state/line_ends.h"

namespace
{

constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char CarriageReturn = 0x0D;
constexpr size_t NoIndex = static_cast<size_t>(-1);
constexpr size_t NearBytes = 512; // searched byte by byte for the last line end

unsigned char byteAt(const char* bytes, size_t index)
{
    return static_cast<unsigned char>(bytes[index]);
}

// The byte after index k of the block: the block's own, or the one read after it.
int byteAfter(const FindBlock& block, size_t k)
{
    return k + 1 < block.length ? byteAt(block.bytes, k + 1) : block.after;
}

// Whether the byte at index k ends a line (LF, CR LF's LF, or a lone CR).
bool endsLineAt(const FindBlock& block, size_t k)
{
    return startsLine(byteAt(block.bytes, k), byteAfter(block, k));
}

// The last index at or after k at which memchr finds a line end made of `end`, before to.
size_t lastEndOf(const FindBlock& block, size_t k, size_t to, unsigned char end)
{
    size_t found = NoIndex;
    while (k < to) {
        const void* at = std::memchr(block.bytes + k, end, to - k);
        if (at == nullptr)
            break;
        const auto index = static_cast<size_t>(static_cast<const char*>(at) - block.bytes);
        if (endsLineAt(block, index))
            found = index;
        k = index + 1;
    }
    return found;
}

// The index of the last line end in from..to - 1 (the byte before a line's first), or
// NoIndex. Lines are short in most logs, so the end is searched byte by byte first; a long
// stretch without one is left to memchr, which then meets few line ends.
size_t lastLineEnd(const FindBlock& block, size_t from, size_t to)
{
    const size_t nearEnd = to - from > NearBytes ? to - NearBytes : from;
    for (size_t k = to; k > nearEnd; --k)
        if (endsLineAt(block, k - 1))
            return k - 1;
    const size_t lineFeed = lastEndOf(block, from, nearEnd, LineFeed);
    const size_t carriageReturn = lastEndOf(block, from, nearEnd, CarriageReturn);
    if (lineFeed == NoIndex)
        return carriageReturn;
    return carriageReturn == NoIndex || lineFeed > carriageReturn ? lineFeed : carriageReturn;
}

const LiteralByte& literalByte(const FindText& text, int32_t index)
{
    return text.matcher->literal.bytes[index];
}

// Lanes that hold one of the literal byte's values.
LaneMask holding(const Lanes& lanes, const LiteralByte& literal)
{
    LaneMask found = lanes == (Lanes{} + literal.values[0]);
    for (int32_t k = 1; k < literal.valueCount; ++k)
        found |= lanes == (Lanes{} + literal.values[k]);
    return found;
}

bool holds(unsigned char b, const LiteralByte& literal)
{
    for (int32_t k = 0; k < literal.valueCount; ++k)
        if (b == literal.values[k])
            return true;
    return false;
}

// The first lane a mask marks, or LaneCount.
size_t firstLane(const LaneMask& lanes)
{
    for (size_t lane = 0; lane < LaneCount; ++lane)
        if (lanes[lane] != 0)
            return lane;
    return LaneCount;
}

// The first index in from..last that marksAt (sixteen indices from one) marks, two vectors a
// step as candidates are rare, then one; the last few indices byte by byte with holdsAt.
template <typename MarksAt, typename HoldsAt>
size_t firstMarked(size_t from, size_t last, const MarksAt& marksAt, const HoldsAt& holdsAt)
{
    for (; from + 2 * LaneCount - 1 <= last; from += 2 * LaneCount) {
        const LaneMask low = marksAt(from);
        const LaneMask high = marksAt(from + LaneCount);
        if (!anyLane(low | high))
            continue;
        const size_t lane = firstLane(low);
        return lane < LaneCount ? from + lane : from + LaneCount + firstLane(high);
    }
    for (; from + LaneCount - 1 <= last; from += LaneCount) {
        const LaneMask marked = marksAt(from);
        if (anyLane(marked))
            return from + firstLane(marked);
    }
    for (; from <= last; ++from)
        if (holdsAt(from))
            return from;
    return NoIndex;
}

// The first index in from..last at which both the anchor and its partner byte hold, or
// NoIndex, looked at sixteen indices at a time: two bytes rule out far more places than the
// rarest alone, whose hits in a common word came every few dozen bytes. Without a partner,
// the anchor alone (a literal byte of several values, which memchr cannot look for).
size_t nextFilterCandidate(const FindBlock& block, size_t from, size_t last, const FindText& text)
{
    const LiteralByte& anchor = literalByte(text, text.anchor);
    const LiteralByte& partner = literalByte(text, text.partner >= 0 ? text.partner : text.anchor);
    const auto anchorAt = static_cast<size_t>(anchor.offset);
    const auto partnerAt = static_cast<size_t>(partner.offset);
    return firstMarked(
        from, last,
        [&](size_t at) {
            return holding(lanesAt(block.bytes, at + anchorAt), anchor) &
                   holding(lanesAt(block.bytes, at + partnerAt), partner);
        },
        [&](size_t at) {
            return holds(byteAt(block.bytes, at + anchorAt), anchor) &&
                   holds(byteAt(block.bytes, at + partnerAt), partner);
        });
}

// The same for an anchor and a partner of one value each, or of a letter and its capital:
// one OR and one comparison per lane and byte.
size_t nextPairCandidate(const FindBlock& block, size_t from, size_t last, const FindText& text)
{
    const LiteralByte& anchor = literalByte(text, text.anchor);
    const LiteralByte& partner = literalByte(text, text.partner);
    const auto anchorAt = static_cast<size_t>(anchor.offset);
    const auto partnerAt = static_cast<size_t>(partner.offset);
    const Lanes anchorMask = Lanes{} + anchor.mask;
    const Lanes partnerMask = Lanes{} + partner.mask;
    const Lanes wantedAnchor = Lanes{} + anchor.masked;
    const Lanes wantedPartner = Lanes{} + partner.masked;
    return firstMarked(
        from, last,
        [&](size_t at) {
            return ((lanesAt(block.bytes, at + anchorAt) | anchorMask) == wantedAnchor) &
                   ((lanesAt(block.bytes, at + partnerAt) | partnerMask) == wantedPartner);
        },
        [&](size_t at) {
            return (byteAt(block.bytes, at + anchorAt) | anchor.mask) == anchor.masked &&
                   (byteAt(block.bytes, at + partnerAt) | partner.mask) == partner.masked;
        });
}

// The first index in from..last where the literal holds, the filter's next place to ask.
size_t nextFiltered(const FindBlock& block, size_t from, size_t last, const FindText& text)
{
    if (text.anchor < 0)
        return from;
    const LiteralByte& anchor = literalByte(text, text.anchor);
    if (text.partner >= 0 && anchor.maskable && literalByte(text, text.partner).maskable)
        return nextPairCandidate(block, from, last, text);
    if (text.partner >= 0 || anchor.valueCount > 1)
        return nextFilterCandidate(block, from, last, text);
    const auto offset = static_cast<size_t>(anchor.offset);
    const void* found = std::memchr(block.bytes + from + offset, anchor.values[0], last - from + 1);
    if (found == nullptr)
        return NoIndex;
    return static_cast<size_t>(static_cast<const char*>(found) - block.bytes) - offset;
}

// A candidate: an index in from..last where a match starts, with its length, or NoIndex.
struct Candidate {
    size_t at;
    int32_t length;
};

bool isExpression(const FindText& text)
{
    return text.matcher->syntax == MatchSyntax::Regex;
}

Candidate nextCandidate(const FindBlock& block, size_t from, size_t last, size_t end,
                        const FindText& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.bytes);
    while (from <= last) {
        const size_t at = nextFiltered(block, from, last, text);
        if (at == NoIndex)
            return Candidate{NoIndex, 0};
        if (isExpression(text))
            return Candidate{at, 0}; // its row decides
        const int32_t length = matchLengthAt(*text.matcher, bytes + at, end - at);
        if (length > 0)
            return Candidate{at, length};
        from = at + 1;
    }
    return Candidate{NoIndex, 0};
}

// Whether a candidate at index `at` lies within the stored bytes of the row that starts at
// index rowAt: inside the row piece (no line end lies between a line's origin and its bytes).
bool storedInRow(size_t rowAt, const Candidate& candidate, int32_t rowBytes)
{
    return candidate.at + static_cast<size_t>(candidate.length) <=
           rowAt + static_cast<size_t>(rowBytes);
}

// A regular expression's row at index rowAt: its stored length (up to rowBytes, a CR or LF,
// or the end of the bytes read) and its hit's index, NoIndex when the row does not match.
struct ExpressionRow {
    int32_t length;
    size_t hit;
};

ExpressionRow expressionRow(const FindText& text, const FindBlock& block, size_t rowAt, size_t end,
                            int32_t rowBytes, bool lastMatch, bool lineStart)
{
    const size_t limit = std::min(end, rowAt + static_cast<size_t>(rowBytes));
    size_t k = rowAt;
    while (k < limit && byteAt(block.bytes, k) != LineFeed &&
           byteAt(block.bytes, k) != CarriageReturn)
        ++k;
    const auto length = static_cast<int32_t>(k - rowAt);
    // The line end right after a full piece (LF, CR LF or a lone CR) is taken with that
    // piece, as the loader reads it: it starts no row.
    if (length == 0 && !lineStart && k < end)
        return ExpressionRow{length, NoIndex};
    const auto* row = reinterpret_cast<const unsigned char*>(block.bytes + rowAt);
    if (!rowMatches(*text.matcher, *text.scratch, row, length))
        return ExpressionRow{length, NoIndex};
    const int32_t count = rowMatchSpans(*text.matcher, *text.scratch, row, length);
    if (count == 0)
        return ExpressionRow{length, rowAt};
    return ExpressionRow{
        length, rowAt + static_cast<size_t>(text.scratch->spans[lastMatch ? count - 1 : 0].start)};
}

// The candidate to go on from once the row at rowAt has been asked: its last stored byte, as
// every later offset of the row asks the same row. Without a required literal every offset
// is a candidate, and this keeps the scan to one step a row instead of several a byte; and
// since the stored bytes hold no CR or LF, the look for line ends goes on after them.
size_t pastAskedRow(size_t at, size_t rowAt, const ExpressionRow& row)
{
    if (row.length == 0)
        return at;
    return std::max(at, rowAt + static_cast<size_t>(row.length) - 1);
}

// Where the bytes a candidate may read end: the block's end, or the file's when sooner.
size_t decidableEnd(const FindBlock& block, FileOffset fileEnd)
{
    const FileOffset end = block.start + block.length;
    return static_cast<size_t>((end > fileEnd ? fileEnd : end) - block.start);
}

// The last index at which a candidate's whole match lies in the block and the file, or
// NoIndex when there is none: at the file's end the shortest match decides, before it the
// longest, whose bytes the next block holds in full.
size_t lastDecidable(const FindBlock& block, const FindText& text, FileOffset fileEnd)
{
    const size_t end = decidableEnd(block, fileEnd);
    const bool fileEnds = block.start + end >= fileEnd;
    const auto span =
        static_cast<size_t>(fileEnds ? text.matcher->shortestMatch : text.matcher->longestMatch);
    if (end < span || !text.matcher->findable)
        return NoIndex;
    return end - span;
}

// How often each byte value occurs in a sample.
struct ByteCounts {
    uint64_t of[256];
};

// Counts the sample's bytes in four tables, one for each byte of a group of four, so that a
// run of one value does not wait on its own count; the tables are summed at the end.
void countBytes(const char* sample, size_t sampleLength, ByteCounts& counts)
{
    constexpr size_t Ways = 4;
    uint32_t partial[Ways][256] = {};
    size_t k = 0;
    for (; k + Ways <= sampleLength; k += Ways)
        for (size_t way = 0; way < Ways; ++way)
            ++partial[way][byteAt(sample, k + way)];
    for (; k < sampleLength; ++k)
        ++partial[0][byteAt(sample, k)];
    for (size_t value = 0; value < 256; ++value)
        counts.of[value] =
            uint64_t{partial[0][value]} + partial[1][value] + partial[2][value] + partial[3][value];
}

// How often the literal byte's values occur in the counted sample.
uint64_t literalCount(const LiteralByte& literal, const ByteCounts& counts)
{
    uint64_t count = 0;
    for (int32_t v = 0; v < literal.valueCount; ++v)
        count += counts.of[literal.values[v]];
    return count;
}

int32_t rarestCounted(const Matcher& matcher, const ByteCounts& counts)
{
    int32_t anchor = -1;
    uint64_t rarest = 0;
    for (int32_t k = 0; k < matcher.literal.count; ++k) {
        const uint64_t count = literalCount(matcher.literal.bytes[k], counts);
        if (anchor < 0 || count < rarest) {
            anchor = k;
            rarest = count;
        }
    }
    return anchor;
}

bool frequentCounted(const Matcher& matcher, int32_t anchor, const ByteCounts& counts,
                     size_t sampleLength)
{
    return literalCount(matcher.literal.bytes[anchor], counts) * FrequentSpacing > sampleLength;
}

} // namespace

int32_t rarestAnchor(const Matcher& matcher, const char* sample, size_t sampleLength)
{
    ByteCounts counts{};
    countBytes(sample, sampleLength, counts);
    return rarestCounted(matcher, counts);
}

bool frequentAnchor(const Matcher& matcher, int32_t anchor, const char* sample, size_t sampleLength)
{
    if (anchor < 0)
        return false;
    ByteCounts counts{};
    countBytes(sample, sampleLength, counts);
    return frequentCounted(matcher, anchor, counts, sampleLength);
}

int32_t anchorPartner(const Matcher& matcher, int32_t anchor)
{
    if (anchor < 0)
        return -1;
    for (int32_t k = matcher.literal.count - 1; k >= 0; --k)
        if (k != anchor)
            return k;
    return -1;
}

FindText chosenFindText(const Matcher& matcher, const char* sample, size_t sampleLength)
{
    ByteCounts counts{};
    countBytes(sample, sampleLength, counts);
    const int32_t anchor = rarestCounted(matcher, counts);
    const bool severalValues = anchor >= 0 && matcher.literal.bytes[anchor].valueCount > 1;
    const bool frequent = anchor >= 0 && frequentCounted(matcher, anchor, counts, sampleLength);
    const int32_t partner = severalValues || frequent ? anchorPartner(matcher, anchor) : -1;
    return FindText{&matcher, anchor, partner};
}

FileOffset rowStartOf(FileOffset origin, FileOffset offset, int32_t rowBytes)
{
    const auto piece = static_cast<FileOffset>(rowBytes);
    return origin + (offset - origin) / piece * piece;
}

ScanResult scanForward(const FindText& text, const FindBlock& block, const RowRule& rule,
                       ForwardCursor& cursor)
{
    const size_t last = lastDecidable(block, text, rule.fileEnd);
    const size_t end = decidableEnd(block, rule.fileEnd);
    auto from = static_cast<size_t>(cursor.next - block.start);
    if (last == NoIndex || from > last)
        return ScanResult{ScanOutcome::Continue, 0, 0};
    // The origin is kept up to date from `from`: every line end before it has been seen.
    FileOffset askedRow = cursor.firstRow; // a regular expression asks each row once
    Candidate candidate = nextCandidate(block, from, last, end, text);
    for (; candidate.at != NoIndex;
         candidate = nextCandidate(block, candidate.at + 1, last, end, text)) {
        const size_t at = candidate.at;
        const size_t lineEnd = lastLineEnd(block, from, at);
        if (lineEnd != NoIndex)
            cursor.origin = block.start + lineEnd + 1;
        from = at;
        const FileOffset hit = block.start + at;
        const FileOffset rowStart = rowStartOf(cursor.origin, hit, rule.rowBytes);
        if (rowStart == cursor.firstRow)
            continue;
        if (isExpression(text)) {
            if (rowStart == askedRow)
                continue;
            askedRow = rowStart;
            const auto rowAt = static_cast<size_t>(rowStart - block.start);
            const ExpressionRow row = expressionRow(text, block, rowAt, end, rule.rowBytes, false,
                                                    rowStart == cursor.origin);
            if (row.hit == NoIndex) {
                candidate.at = pastAskedRow(at, rowAt, row);
                from = std::clamp(rowAt + static_cast<size_t>(row.length), from, last + 1);
                continue;
            }
            cursor.next = block.start + row.hit + 1;
            return ScanResult{ScanOutcome::Found, rowStart, block.start + row.hit};
        }
        if (storedInRow(static_cast<size_t>(rowStart - block.start), candidate, rule.rowBytes)) {
            cursor.next = hit + 1;
            return ScanResult{ScanOutcome::Found, rowStart, hit};
        }
    }
    const size_t lineEnd = lastLineEnd(block, from, last + 1);
    if (lineEnd != NoIndex)
        cursor.origin = block.start + lineEnd + 1;
    cursor.next = block.start + last + 1;
    return ScanResult{ScanOutcome::Continue, 0, 0};
}

ScanResult scanBackward(const FindText& text, const FindBlock& block, const RowRule& rule,
                        BackwardCursor& cursor)
{
    // Candidates this block decides: their rows start inside it, their spans end inside it.
    const size_t low = block.start == 0 ? 0 : static_cast<size_t>(rule.rowBytes);
    size_t last = lastDecidable(block, text, rule.fileEnd);
    if (last != NoIndex && block.start + last >= cursor.below)
        last = cursor.below > block.start ? static_cast<size_t>(cursor.below - block.start) - 1
                                          : NoIndex;
    const FileOffset blockLow = block.start + low;
    if (last == NoIndex || low > last) {
        cursor.below = blockLow < cursor.below ? blockLow : cursor.below;
        return ScanResult{ScanOutcome::Continue, 0, 0};
    }
    // Candidates in rising order; the origin is known once a line end lies before them.
    bool originKnown = block.start == 0 || (cursor.originKnown && cursor.origin <= block.start);
    FileOffset origin = block.start == 0 ? 0 : cursor.origin;
    size_t scanned = 0;
    ScanResult best{ScanOutcome::Continue, 0, 0};
    size_t unknown = NoIndex;
    const size_t end = decidableEnd(block, rule.fileEnd);
    bool asked = false; // a regular expression asks each row once
    FileOffset askedRow = 0;
    for (Candidate candidate = nextCandidate(block, low, last, end, text); candidate.at != NoIndex;
         candidate = nextCandidate(block, candidate.at + 1, last, end, text)) {
        const size_t at = candidate.at;
        const size_t lineEnd = lastLineEnd(block, scanned, at);
        if (lineEnd != NoIndex) {
            origin = block.start + lineEnd + 1;
            originKnown = true;
        }
        scanned = at;
        const FileOffset hit = block.start + at;
        if (!originKnown) {
            unknown = at;
            continue;
        }
        const FileOffset rowStart = rowStartOf(origin, hit, rule.rowBytes);
        if (isExpression(text)) {
            if (rowStart >= cursor.rowsBefore || (asked && rowStart == askedRow))
                continue;
            asked = true;
            askedRow = rowStart;
            const auto rowAt = static_cast<size_t>(rowStart - block.start);
            const ExpressionRow row =
                expressionRow(text, block, rowAt, end, rule.rowBytes, true, rowStart == origin);
            if (row.hit != NoIndex)
                best = ScanResult{ScanOutcome::Found, rowStart, block.start + row.hit};
            candidate.at = pastAskedRow(at, rowAt, row);
            scanned = std::max(scanned, rowAt + static_cast<size_t>(row.length));
            continue;
        }
        if (rowStart < cursor.rowsBefore &&
            storedInRow(static_cast<size_t>(rowStart - block.start), candidate, rule.rowBytes))
            best = ScanResult{ScanOutcome::Found, rowStart, hit};
    }
    if (best.outcome == ScanOutcome::Found) {
        cursor.below = best.hit;
        return best;
    }
    if (unknown != NoIndex) {
        cursor.below = block.start + unknown + 1;
        cursor.originUpTo = block.start + unknown;
        cursor.seekFrom = block.start;
        cursor.originKnown = false;
        return ScanResult{ScanOutcome::NeedOrigin, 0, 0};
    }
    cursor.below = blockLow;
    return ScanResult{ScanOutcome::Continue, 0, 0};
}

FileOffset firstMatchStart(const FindText& text, const FindBlock& block, const RowRule& rule,
                           FileOffset from, FileOffset to)
{
    const size_t last = lastDecidable(block, text, rule.fileEnd);
    if (last == NoIndex || to <= from || to - 1 < block.start)
        return NoMatchStart;
    const auto first = static_cast<size_t>(from - block.start);
    const size_t limit = std::min(last, static_cast<size_t>(to - 1 - block.start));
    if (first > limit)
        return NoMatchStart;
    const size_t end = decidableEnd(block, rule.fileEnd);
    const size_t at = nextCandidate(block, first, limit, end, text).at;
    return at == NoIndex ? NoMatchStart : block.start + at;
}

bool matchStartsWithin(const FindText& text, const FindBlock& block, const RowRule& rule,
                       FileOffset from, FileOffset to)
{
    return firstMatchStart(text, block, rule, from, to) != NoMatchStart;
}

bool seekOrigin(const FindBlock& block, BackwardCursor& cursor)
{
    const size_t lineEnd = lastLineEnd(block, 0, block.length);
    if (lineEnd == NoIndex && block.start != 0) {
        cursor.seekFrom = block.start;
        return false;
    }
    cursor.origin = lineEnd == NoIndex ? 0 : block.start + lineEnd + 1;
    cursor.originKnown = true;
    return true;
}
