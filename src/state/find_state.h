// The state of a find through the whole file (F3, Shift+F3): where its scan stands, what it
// looks for and the one read buffer, allocated with the state and never again.
// A "hit" is an occurrence of the search text that lies within one stored row; a line's
// "origin" is where its rows are counted from (the line's start, or the page start the find
// began at when that lies inside the line); a "row piece" is rowBytes bytes of a line.
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "state/matcher_record.h"
#include "state/scan_records.h"
#include "state/status_note.h"
#include "state/text_encoding.h"

using FileOffset = uint64_t;

constexpr int FindBufferBytes = 1 << 20; // one read of the scan, look-back included

enum class FindDirection : int32_t { Forward, Backward };

// Idle, scanning forward, scanning backward, or looking backward for the start of the line
// that holds a backward candidate.
enum class FindPhase : int32_t { Idle, Forward, Backward, BackwardOrigin };

// The forward scan: every candidate before `next` has been checked.
struct ForwardCursor {
    FileOffset next;     // first candidate start not yet checked
    FileOffset origin;   // origin of the line that holds next
    FileOffset firstRow; // start of the row the find began in; its hits do not count
};

// The backward scan: every candidate at or past `below` has been checked.
struct BackwardCursor {
    FileOffset rowsBefore; // hits count in rows that start before this (the page's start)
    FileOffset below;      // candidates start below this
    bool originKnown;      // origin holds for the candidates in origin..originUpTo
    FileOffset origin;     // a line origin found by the origin search
    FileOffset originUpTo; // the candidate the origin search was for
    FileOffset seekFrom;   // origin search: no line end in seekFrom..originUpTo
    // A UTF-16 file's rows are walked from a line start (origin) up to below: where the walk
    // stands, and the last matching row it met.
    FileOffset walkAt;
    bool hitKnown;
    FileOffset lastHit;
};

// What a find in a UTF-16 file looks for before it asks the matcher about a row: code units
// every match holds, as bytes in the file's order, and the index of the byte memchr looks for.
struct Utf16Needle {
    unsigned char bytes[4 * SearchLimit];
    int32_t length;  // 0: none, every row is asked
    int32_t anchor;  // the byte looked for first
    int32_t partner; // a second byte checked with it, 16 places at a time; -1: memchr alone
};

// A job of the chunked find over the file bytes start..end - 1; a forward job knows the origin
// at start for the first chunk, and for a chunk's first line rescanned once the chunks before
// it have given theirs. In a UTF-16 file the origin handed on is a row start from which the
// rows at start are walked (the first at or past the end of the last chunk walked), and a
// chunk's rows are those that start in it.
struct FindChunkJob {
    FileOffset start;
    FileOffset end;
    FileOffset origin;
    bool originKnown;
};

// A chunk's answer: forward the first hit in it, backward the last. A forward chunk whose
// origin was not known decides only from `settled` (just past its first line end) and says
// whether a match starts before that, in a line the chunks before it began.
struct FindChunkReply {
    FileOffset rowStart; // found: the row that holds the hit
    FileOffset hit;
    FileOffset settled; // forward, origin unknown: where the decided part starts
    FileOffset origin;  // forward, originFound: the origin at the chunk's end (UTF-16: the
                        // first row start at or past it; not found without a line start)
    bool found;
    bool undecided;   // forward: a match starts before settled, its rows not yet known
    bool originFound; // forward: origin holds
    bool shortRead;   // the file ended before the chunk did (it shrank)
};

// The chunked find's progress in the message loop: chunks posted to the scan pool, taken back
// in the order of the scan (rising forward, falling backward).
struct FindChunks {
    bool running;
    FileOffset chunkBytes;  // bytes of one chunk; 0: the single-threaded scan runs
    PooledChunks pool;      // the chunks in the range; pool.taken is the next to take
    FileOffset origin;      // forward: the origin at the start of chunk `taken`
    int32_t rescanSlot;     // the rescan of chunk taken's first line, or -1
    FindChunkReply waiting; // chunk taken's own reply while its first line is rescanned
};

struct FindState {
    FindPhase phase; // Idle when no find runs
    FindDirection direction;
    bool keyDown;           // F3 is held: its repeats do not end the find
    bool anchorChosen;      // anchor was picked from the first bytes read
    Matcher matcher;        // the search text as compiled at the start
    MatchScratch scratch;   // what this find's scan writes: never the page's
    int32_t anchor;         // the literal byte looked for first, -1: none
    int32_t partner;        // the second literal byte filtered on when the anchor is common, or -1
    int32_t rowBytes;       // bytes of a row piece: lineLimit - 1 at the start
    int32_t readBytes;      // bytes of one read, at most FindBufferBytes
    FileOffset fileEnd;     // fileSize at the start
    FileOffset startOffset; // pageStart at the start
    TextEncoding encoding;  // the file's at the start: a UTF-16 file's rows are walked in units
    ForwardCursor forward;
    BackwardCursor backward;
    FindChunks chunks;
    Utf16Needle utf16Needle;           // a UTF-16 file's forward filter
    int64_t startTicks;                // performance counter at the start
    int64_t progressTicks;             // performance counter when progress was last shown
    char progress[StatusNoteCapacity]; // the status bar's progress text while it runs
    char buffer[FindBufferBytes];
};
