// The match rule of a find over a block of file bytes, pure: the page's rule (the search
// text's bytes within one stored row, control bytes read as blanks) applied where the rows
// of the page loader would lie. A "block" is bytes of the file with the offset of its first
// byte; a "candidate" is an offset where the text's bytes match; a "hit" is a candidate that
// also lies within the stored bytes of one row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/find_state.h"
#include "state/line_ends.h"

struct FindText {
    const char* bytes;
    int32_t length;
    int32_t anchor; // index of the byte looked for first; -1 when every byte is a blank
    // With an anchor common in the file, the index of the second byte candidates are filtered
    // on, sixteen places at a time, instead of memchr stopping at each anchor (anchorPartner);
    // -1: memchr on the anchor.
    int32_t partner = -1;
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

// Whether a text can match a stored row at all: not empty, and no byte a row never stores
// (the loader stores control bytes as blanks).
bool findableText(const char* text, int32_t length);

// The text byte to look for first: the non-blank byte that is rarest in sample (a blank
// also matches the control bytes, so it cannot be looked for); -1 when all are blanks.
int32_t rarestAnchor(const char* text, int32_t length, const char* sample, size_t sampleLength);

// Whether the anchor's byte is frequent in sample: more often than once in FrequentSpacing
// bytes, where memchr would stop so often that filtering on two bytes is faster.
constexpr size_t FrequentSpacing = 256;
bool frequentAnchor(const char* text, int32_t anchor, const char* sample, size_t sampleLength);

// The text's byte that filters candidates beside the anchor: its last byte that is neither a
// blank nor the anchor; -1 when there is none (or no anchor).
int32_t anchorPartner(const char* text, int32_t length, int32_t anchor);

// Whether the bytes at `at` read as the text in a stored row: equal, or a control byte
// where the text holds a blank; a CR or LF never matches.
bool matchesAt(const char* at, const FindText& text);

// The start of the row that holds offset, in a line whose rows are counted from origin.
FileOffset rowStartOf(FileOffset origin, FileOffset offset, int32_t rowBytes);

// Scans the block forward from cursor.next for the first hit outside the row at
// cursor.firstRow. The block must start at least rowBytes before cursor.next (or at 0).
// Found: the hit; Continue: cursor moved past every candidate the block could decide.
ScanResult scanForward(const FindText& text, const FindBlock& block, const RowRule& rule,
                       ForwardCursor& cursor);

// Scans the block backward from cursor.below for the last hit in a row that starts before
// cursor.rowsBefore. The block must reach
// text.length - 1 bytes past below (or the file's end). Found: the hit; Continue: below
// moved down past every candidate the block could decide; NeedOrigin: a candidate's line
// starts before the block: below is left just above it and seekFrom at the block's start.
ScanResult scanBackward(const FindText& text, const FindBlock& block, const RowRule& rule,
                        BackwardCursor& cursor);

// The origin search over a block that ends at cursor.seekFrom: true when the line's origin
// is known (a line end in the block, or the block starts the file), with cursor updated.
bool seekOrigin(const FindBlock& block, BackwardCursor& cursor);
