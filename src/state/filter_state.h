// The state of the filter view (F4, Shift+F4): which view shows, the filtered rows of the page,
// where the gathering of rows stands and the small table of filtered pages already seen. No
// index of the file: memory stays this record whatever the file's size.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/win32.h"
#include "state/matcher_record.h"
#include "state/scan_records.h"
#include "state/status_note.h"
#include "state/text_encoding.h"

using FileOffset = uint64_t;

constexpr int FilterRowsMost = 256;        // rows of a filtered page, as the row store holds
constexpr int FilterBufferBytes = 1 << 20; // one read of the gathering
constexpr int FilterSeenPages = 64;        // pages remembered for Page Up

// Off, the rows that match the search text, or the rows that do not.
enum class FilterView : int32_t { Off, Matching, Opposite };

// What the gathering is doing: nothing; filling the page below its last row; stepping the
// page down by rows found below it; stepping it up by rows found above it.
enum class FilterGoal : int32_t { Idle, Fill, Down, Up };

// Up: finding a line start a read before the page, further back in a long line, then the
// forward scan of the region from there.
enum class FilterUpPhase : int32_t { Seek, BackSeek, Region };

// A filtered page seen before: its first row, and the first row of the page above it.
struct FilterSeenPage {
    FileOffset first;
    FileOffset above;
    int32_t rowCount; // rows per page it was seen with
};

constexpr int ExportBlockBytes = 256 << 10; // the whole-file export writes blocks of this size

// Ctrl+Enter's chunks on the scan pool: a chunk of the file from its first line start, whose
// kept rows a worker writes into an area of ExportAreaBytes as the export file takes them
// (whole rows, each with its LF). A chunk takes at most ExportChunkBytes, read in several
// reads of a worker's buffer; how much the message loop gives each chunk follows what the
// chunks before kept, so that their rows fit the area (nextExportChunkBytes).
constexpr FileOffset ExportChunkBytes = FileOffset{4} << 20;
constexpr FileOffset ExportChunkFirstBytes = 256 << 10; // the chunks posted before any answer
constexpr FileOffset ExportChunkLeastBytes = 64 << 10;  // however much the chunks keep
constexpr int ExportAreaBytes = ExportBlockBytes;
constexpr int ExportAreas = ScanSlots; // one for each chunk posted and not yet written

struct ExportChunkJob {
    FileOffset start;
    FileOffset end;
    int32_t area;
};

// A chunk's rows: those that start from its first line start (firstRow) up to the next line
// start after it, or up to `next`, the row start where they stopped (the area full); bytes and
// rows of them written to the area; noLineStart: no line starts in it; shortRead: the file
// ended before the chunk did.
struct ExportChunkReply {
    FileOffset firstRow;
    FileOffset next;
    uint32_t bytes;
    uint32_t rows;
    bool noLineStart;
    bool shortRead;
};

// The chunks posted ahead and taken in file order; a chunk's rows are written once the
// export's own scan, which takes the part of a line before a chunk's first line start, has
// reached them. The matcher, literal bytes and encoding are the workers' copy.
// The row rule a scan's workers walk rows by (the filter's skip, Ctrl+Enter's chunks): the
// core's own copy, written only after settleScan, so the workers only read it.
struct PooledRowRule {
    Matcher matcher;
    int32_t rowBytes;
    FileOffset fileEnd;
    bool keepMatching;
    bool keepAll;
    int32_t anchor;
    int32_t partner;
    TextEncoding encoding; // a UTF-16 file's chunks start and end on its code units
};

struct ExportChunks {
    FileOffset chunkBytes; // the most a chunk takes; 0: the export scans alone
    FileOffset nextBytes;  // what the next chunk posted takes
    PooledChunks pool;
    // Where each chunk posted ends, chunk k's at [k % ScanSlots]: the next one starts there.
    FileOffset ends[ScanSlots];
    bool alone;   // the rest of this export is scanned without the pool
    bool waiting; // waitingReply is taken and waits for the scan to reach its first row
    ExportChunkReply waitingReply;
    int32_t waitingArea;
    PooledRowRule rule;
    char areas[ExportAreas][ExportAreaBytes];
};

// Ctrl+Enter: every kept row of the whole file appended to the export file, in slices.
struct WholeExportState {
    bool running;
    bool keepMatching;  // false in the opposite view
    FileOffset scanAt;  // the next row start to look at
    FileOffset fileEnd; // fileSize at the start
    int32_t rowBytes;   // lineLimit - 1 at the start
    int32_t readBytes;  // bytes of one read; 0: the buffer (tests make it small)
    int32_t anchor;     // as the gathering's
    int32_t partner;
    bool anchorChosen;
    FILE* out;                    // the export file, open for appending while running
    int64_t whole;                // its length up to the last block known written whole
    char block[ExportBlockBytes]; // whole rows waiting to be written
    size_t blockLength;
    uint64_t rowsInBlock; // rows in block
    uint64_t rowsWritten; // rows the file has taken
    int64_t startTicks;
    int64_t progressTicks;
    char progress[StatusNoteCapacity];
    ExportChunks chunks;
};

// A chunk of the filter's skip on the scan pool: the file bytes start..end - 1, read with its
// tail up to readEnd, whose rows are asked about up to `limit` (the file's end forward; the
// page's first row upwards).
struct FilterSkipJob {
    FileOffset start;
    FileOffset end;
    FileOffset readEnd;
    FileOffset limit;
};

// What a chunk tells the gathering about its rows: those the loader stores from its first line
// start (firstLine) up to the first line start after its end (rows of a line that crosses the
// end are the chunk's where the line starts) or `limit`, walked up to walkedTo, a row start
// (short of that end when the chunk's tail does not hold a long line's end); whether one of
// them is kept, and the first and last kept row. noLineStart: no line starts in the chunk;
// shortRead: the file ended before the chunk did (it shrank).
struct FilterSkipReply {
    FileOffset firstLine;
    FileOffset walkedTo;
    FileOffset firstKept;
    FileOffset lastKept;
    bool keptFound;
    bool noLineStart;
    bool shortRead;
};

// Every gathering of the view (forward from afterLast, upwards from the page's first row)
// skips, on the scan pool, the chunks of the file in which no row is kept. Chunk k covers
// chunkBytes from `from`, going down from it when `backward`; chunks are posted ahead and
// taken in that order, and an answer is used once the gathering's own scan has reached its
// rows (`waiting` holds it until then). The matcher, literal bytes and row rule are the
// workers' copy, unchanged while they run.
struct FilterSkip {
    FileOffset chunkBytes; // 0: the gathering scans alone
    FileOffset tailBytes;  // read past a chunk for the rows of its last line; 0: the default
    PooledChunks pool;
    bool backward;
    bool alone;   // the rest of this goal is scanned without the pool (the file shrank)
    bool waiting; // `answer` is taken and not yet used
    FilterSkipReply answer;
    PooledRowRule rule;
};

struct FilterState {
    FilterView view;
    FilterGoal goal;
    FileOffset rowStarts[FilterRowsMost]; // the page's rows, in file order
    int32_t rowsFound;                    // rows of rowStarts that hold a row
    FileOffset afterLast;                 // where the row after the last one found starts
    bool endReached;                      // no row is kept from afterLast to the file's end
    bool startReached;                    // no row is kept before rowStarts[0]
    FileOffset scanAt;    // forward: the next row start to look at; backward: rows start below
    bool originNeeded;    // forward: scanAt is a byte; rows start after the next line feed
    int32_t wanted;       // Down, Up: rows still to find
    bool quietEnd;        // the end met by this goal is no news (follow, a page filling)
    bool recordSeen;      // Down: a whole page down from a full page, remembered for Page Up
    FileOffset movedFrom; // Down: the first row before the move
    bool keyDown;         // F4 is held: its repeats do nothing
    FileOffset pageShown; // pageStart as the filter last set it; another value is a move of
                          // the normal page's (Ctrl+G), which the filter then follows
    FileOffset fileEnd;   // fileSize when the goal started
    int32_t rowBytes;     // lineLimit - 1 when the goal started
    int32_t readBytes;    // bytes of one read; 0: readNow (tests make it small)
    int32_t readNow;      // bytes of the goal's next read, doubling up to the buffer
    bool readShort;       // the last read got fewer bytes than it asked for
    int32_t anchor;       // the literal byte the matching view's skip looks for, -1: none
    int32_t partner;      // the second literal byte it filters on, -1: none
    bool anchorChosen;
    // Up: the rows above `scanAt` are taken a region at a time, a region being the bytes from
    // a line's start (regionFrom, found by seeking back) to scanAt, scanned forward.
    FilterUpPhase upPhase;
    FileOffset seekFrom;   // BackSeek: no line feed from here to the region's end
    FileOffset regionFrom; // Region: the region's first row
    FileOffset regionAt;   // Region: the next row start to look at
    int32_t regionSeen;    // Region: rows kept so far, the last `wanted` of them in regionRows
    FileOffset regionRows[FilterRowsMost]; // rows found by one step before they are taken
    FilterSeenPage seen[FilterSeenPages];
    int32_t seenCount;
    int32_t seenNext;             // the slot written next
    char keyText[SearchCapacity]; // the search text the rows were gathered for
    bool keyAnyCase;
    bool keyRegex;                     // and whether F7 read it as a regular expression
    int64_t startTicks;                // performance counter when the goal started
    int64_t progressTicks;             // when progress was last shown
    FileOffset progressFrom;           // where the goal's scan started
    char progress[StatusNoteCapacity]; // the status bar's progress while gathering
    char buffer[FilterBufferBytes];    // one read, used whole within a step (shared with export)
    FilterSkip skip;
    WholeExportState wholeExport;
    bool exportTurn; // the export's slice runs next when it and the gathering both wait
};
