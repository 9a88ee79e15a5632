// The match rule of a find over a block of file bytes, pure but for the scan's scratch: the
// page's matcher (its matches within one stored row, control bytes read as blanks) applied
// where the rows of the page loader would lie. A "block" is bytes of the file with the offset
// of its first byte; a "candidate" is an offset where a match starts (for a regular
// expression, where its required literal lies, or any offset without one); a "hit" is a
// candidate whose match also lies within the stored bytes of one row (for a regular
// expression, the first match of a matching row, the last going backward, or the row's
// start when its matches are empty).
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/find_state.h"
#include "state/line_ends.h"
#include "state/matcher_record.h"

struct FindText {
    const Matcher* matcher;
    int32_t anchor; // the literal byte looked for first; -1: every place is asked
    // With an anchor common in the file, the literal byte candidates are also filtered on,
    // sixteen places at a time, instead of memchr stopping at each anchor (anchorPartner);
    // -1: the anchor alone.
    int32_t partner = -1;
    MatchScratch* scratch = nullptr; // a regular expression's rows are asked with it
};

struct FindBlock {
    const char* bytes;
    FileOffset start; // file offset of bytes[0]
    size_t length;
    int after = NoByte; // the byte after the block, which tells whether its last CR is lone
};

// Where rows lie: pieces of rowBytes bytes counted from a line's origin, never past fileEnd.
struct RowRule {
    int32_t rowBytes;
    FileOffset fileEnd;
};

enum class ScanOutcome { Found, Continue, NeedOrigin };

struct ScanResult {
    ScanOutcome outcome;
    FileOffset rowStart; // Found: the start of the row that holds the hit
    FileOffset hit;      // Found: the hit's offset
};

// The literal byte to look for first: the one whose values are rarest in sample; -1 when the
// matcher has no literal.
int32_t rarestAnchor(const Matcher& matcher, const char* sample, size_t sampleLength);

// Whether the anchor's values are frequent in sample: more often than once in FrequentSpacing
// bytes, where memchr would stop so often that filtering on two bytes is faster.
constexpr size_t FrequentSpacing = 256;
bool frequentAnchor(const Matcher& matcher, int32_t anchor, const char* sample,
                    size_t sampleLength);

// The literal byte that filters candidates beside the anchor: the last one that is not the
// anchor; -1 when there is none (or no anchor).
int32_t anchorPartner(const Matcher& matcher, int32_t anchor);

// The literal bytes a scan looks for, picked from the file's first bytes read: the rarest
// anchor, and a partner where the anchor is common or has several values (any case); memchr
// serves a rare anchor of one value, and the vector loop costs no more for two bytes.
FindText chosenFindText(const Matcher& matcher, const char* sample, size_t sampleLength);

// The start of the row that holds offset, in a line whose rows are counted from origin.
FileOffset rowStartOf(FileOffset origin, FileOffset offset, int32_t rowBytes);

// Scans the block forward from cursor.next for the first hit outside the row at
// cursor.firstRow. The block must start at least rowBytes before cursor.next (or at 0).
// Found: the hit; Continue: cursor moved past every candidate the block could decide.
ScanResult scanForward(const FindText& text, const FindBlock& block, const RowRule& rule,
                       ForwardCursor& cursor);

// Scans the block backward from cursor.below for the last hit in a row that starts before
// cursor.rowsBefore. The block must reach
// longestMatch - 1 bytes past below (or the file's end). Found: the hit; Continue: below
// moved down past every candidate the block could decide; NeedOrigin: a candidate's line
// starts before the block: below is left just above it and seekFrom at the block's start.
ScanResult scanBackward(const FindText& text, const FindBlock& block, const RowRule& rule,
                        BackwardCursor& cursor);

// Whether a match whose whole span the block decides starts in from..to - 1; whether it lies
// in a stored row is left open, as that takes the line's origin.
bool matchStartsWithin(const FindText& text, const FindBlock& block, const RowRule& rule,
                       FileOffset from, FileOffset to);

// The first such start, or NoMatchStart. Every row that holds a match holds one of them
// (for a regular expression, a place of its required literal, or any place without one).
constexpr FileOffset NoMatchStart = ~FileOffset{0};
FileOffset firstMatchStart(const FindText& text, const FindBlock& block, const RowRule& rule,
                           FileOffset from, FileOffset to);

// The origin search over a block that ends at cursor.seekFrom: true when the line's origin
// is known (a line end in the block, or the block starts the file), with cursor updated.
bool seekOrigin(const FindBlock& block, BackwardCursor& cursor);
