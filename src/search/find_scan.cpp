// The match rule of a find over one block of file bytes. Candidates are reached with memchr
// on the text's rarest byte, or, when even that byte is common in the file, where it and one
// more byte hold, sixteen places compared at a time; only a candidate is checked against the
// rows: its line's origin (the byte after the last line end before it: LF, CR LF or a lone
// CR), and the row piece that holds it.
#include "search/find_scan.h"

#include <cstdint>
#include <cstring>

#include "state/line_ends.h"

namespace
{

constexpr unsigned char Blank = 0x20;
constexpr unsigned char LastControl = 0x1F;
constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char CarriageReturn = 0x0D;
constexpr size_t NoIndex = static_cast<size_t>(-1);
constexpr size_t NearBytes = 512; // searched byte by byte for the last line end

unsigned char byteAt(const char* bytes, size_t index)
{
    return static_cast<unsigned char>(bytes[index]);
}

// Whether a stored row shows this byte as a blank: a blank or a control byte, not a line end.
bool readsAsBlank(unsigned char b)
{
    return b <= Blank && b != LineFeed && b != CarriageReturn;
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
    const size_t near = to - from > NearBytes ? to - NearBytes : from;
    for (size_t k = to; k > near; --k)
        if (endsLineAt(block, k - 1))
            return k - 1;
    const size_t lineFeed = lastEndOf(block, from, near, LineFeed);
    const size_t carriageReturn = lastEndOf(block, from, near, CarriageReturn);
    if (lineFeed == NoIndex)
        return carriageReturn;
    return carriageReturn == NoIndex || lineFeed > carriageReturn ? lineFeed : carriageReturn;
}

// Sixteen bytes compared at once (the compiler's vector extension: SSE2 on x86-64).
using Lanes = unsigned char __attribute__((vector_size(16)));
constexpr size_t LaneCount = sizeof(Lanes);

// The first index in from..last at which both the anchor and its partner byte hold, or
// NoIndex, looked at sixteen indices at a time: two bytes rule out far more places than the
// rarest alone, whose hits in a common word came every few dozen bytes.
size_t nextPairCandidate(const FindBlock& block, size_t from, size_t last, const FindText& text)
{
    const auto anchor = static_cast<size_t>(text.anchor);
    const auto partner = static_cast<size_t>(text.partner);
    const unsigned char anchorByte = byteAt(text.bytes, anchor);
    const unsigned char partnerByte = byteAt(text.bytes, partner);
    const Lanes wantedAnchor = Lanes{} + anchorByte;
    const Lanes wantedPartner = Lanes{} + partnerByte;
    for (; from + LaneCount - 1 <= last; from += LaneCount) {
        Lanes atAnchor;
        Lanes atPartner;
        std::memcpy(&atAnchor, block.bytes + from + anchor, LaneCount);
        std::memcpy(&atPartner, block.bytes + from + partner, LaneCount);
        const auto both = (atAnchor == wantedAnchor) & (atPartner == wantedPartner);
        uint64_t halves[2];
        std::memcpy(halves, &both, sizeof halves);
        if ((halves[0] | halves[1]) == 0)
            continue;
        for (size_t lane = 0; lane < LaneCount; ++lane)
            if (both[lane] != 0)
                return from + lane;
    }
    for (; from <= last; ++from)
        if (byteAt(block.bytes, from + anchor) == anchorByte &&
            byteAt(block.bytes, from + partner) == partnerByte)
            return from;
    return NoIndex;
}

// The first index in from..last where the text matches, or NoIndex.
size_t nextCandidate(const FindBlock& block, size_t from, size_t last, const FindText& text)
{
    while (from <= last) {
        size_t at = from;
        if (text.anchor >= 0 && text.partner >= 0) {
            at = nextPairCandidate(block, from, last, text);
            if (at == NoIndex)
                return NoIndex;
        } else if (text.anchor >= 0) {
            const auto offset = static_cast<size_t>(text.anchor);
            const void* found = std::memchr(block.bytes + from + offset, byteAt(text.bytes, offset),
                                            last - from + 1);
            if (found == nullptr)
                return NoIndex;
            at = static_cast<size_t>(static_cast<const char*>(found) - block.bytes) - offset;
        } else {
            while (at <= last && !readsAsBlank(byteAt(block.bytes, at)))
                ++at;
            if (at > last)
                return NoIndex;
        }
        if (matchesAt(block.bytes + at, text))
            return at;
        from = at + 1;
    }
    return NoIndex;
}

// Whether a candidate at index `at` lies within the stored bytes of the row that starts at
// index rowAt: inside the row piece (no line end lies between a line's origin and its bytes).
bool storedInRow(size_t rowAt, size_t at, const FindText& text, int32_t rowBytes)
{
    return at + static_cast<size_t>(text.length) <= rowAt + static_cast<size_t>(rowBytes);
}

// The last index at which a candidate's whole span lies in the block and the file, or
// NoIndex when there is none.
size_t lastDecidable(const FindBlock& block, const FindText& text, FileOffset fileEnd)
{
    FileOffset end = block.start + block.length;
    if (end > fileEnd)
        end = fileEnd;
    const auto span = static_cast<FileOffset>(text.length);
    if (end < block.start + span)
        return NoIndex;
    return static_cast<size_t>(end - span - block.start);
}

} // namespace

bool findableText(const char* text, int32_t length)
{
    if (length <= 0)
        return false;
    for (int32_t k = 0; k < length; ++k)
        if (byteAt(text, static_cast<size_t>(k)) <= LastControl)
            return false;
    return true;
}

int32_t rarestAnchor(const char* text, int32_t length, const char* sample, size_t sampleLength)
{
    uint32_t counts[256] = {};
    for (size_t k = 0; k < sampleLength; ++k)
        ++counts[byteAt(sample, k)];
    int32_t anchor = -1;
    for (int32_t k = 0; k < length; ++k) {
        const unsigned char b = byteAt(text, static_cast<size_t>(k));
        if (b == Blank)
            continue;
        if (anchor < 0 || counts[b] < counts[byteAt(text, static_cast<size_t>(anchor))])
            anchor = k;
    }
    return anchor;
}

bool frequentAnchor(const char* text, int32_t anchor, const char* sample, size_t sampleLength)
{
    if (anchor < 0)
        return false;
    const char wanted = text[anchor];
    size_t count = 0;
    for (size_t k = 0; k < sampleLength; ++k)
        count += sample[k] == wanted ? 1 : 0;
    return count * FrequentSpacing > sampleLength;
}

int32_t anchorPartner(const char* text, int32_t length, int32_t anchor)
{
    if (anchor < 0)
        return -1;
    for (int32_t k = length - 1; k >= 0; --k)
        if (k != anchor && byteAt(text, static_cast<size_t>(k)) != Blank)
            return k;
    return -1;
}

bool matchesAt(const char* at, const FindText& text)
{
    for (int32_t k = 0; k < text.length; ++k) {
        const unsigned char b = byteAt(at, static_cast<size_t>(k));
        const unsigned char wanted = byteAt(text.bytes, static_cast<size_t>(k));
        if (b != wanted && !(wanted == Blank && readsAsBlank(b)))
            return false;
    }
    return true;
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
    auto from = static_cast<size_t>(cursor.next - block.start);
    if (last == NoIndex || from > last)
        return ScanResult{ScanOutcome::Continue, 0, 0};
    // The origin is kept up to date from `from`: every line end before it has been seen.
    size_t at = nextCandidate(block, from, last, text);
    for (; at != NoIndex; at = nextCandidate(block, at + 1, last, text)) {
        const size_t lineEnd = lastLineEnd(block, from, at);
        if (lineEnd != NoIndex)
            cursor.origin = block.start + lineEnd + 1;
        from = at;
        const FileOffset hit = block.start + at;
        const FileOffset rowStart = rowStartOf(cursor.origin, hit, rule.rowBytes);
        if (rowStart == cursor.firstRow)
            continue;
        if (storedInRow(static_cast<size_t>(rowStart - block.start), at, text, rule.rowBytes)) {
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
    for (size_t at = nextCandidate(block, low, last, text); at != NoIndex;
         at = nextCandidate(block, at + 1, last, text)) {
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
        if (rowStart < cursor.rowsBefore &&
            storedInRow(static_cast<size_t>(rowStart - block.start), at, text, rule.rowBytes))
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
