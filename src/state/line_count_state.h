// The background line count's part of the state record: how far the count has read, the
// sparse checkpoints (offset, line ends before it) it leaves behind, and the line numbers
// last worked out for the page. A "line end" is one end of a line as the page loader reads
// it; the line number of an offset is one more than the line ends before it.
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "state/text_encoding.h"

using FileOffset = uint64_t;

constexpr int CheckpointCapacity = 8192;                           // 128 KiB of checkpoints
constexpr FileOffset FirstCheckpointSpacing = FileOffset{1} << 20; // one checkpoint a MiB at first

// The line ends in 0..offset - 1.
struct LineCheckpoint {
    FileOffset offset;
    uint64_t lineEnds;
};

// A chunk of the count on the scan pool: the file bytes start..end - 1, with the byte after.
struct CountChunkJob {
    FileOffset start;
    FileOffset end;
    TextEncoding encoding; // the line ends' rule
};

// What a chunk holds: its line ends, whether it starts with an LF (which takes back a CR
// counted as lone at the old end of a grown file), whether its last byte ends a line and is a
// CR with no byte after it; complete is false when the file ended before the chunk did.
struct CountChunkReply {
    uint64_t lineEnds;
    bool startsWithLineFeed;
    bool complete;
    bool lastEndsLine;
    bool loneCrAtEnd;
};

// The count's chunks on the scan pool, posted ahead and taken back in file order: chunk k
// (counting from the scan's first) ends at ends[k % ScanSlots] and its reply comes in
// slots[k % ScanSlots]; the first not taken starts at `counted`.
struct LineCountChunks {
    FileOffset chunkBytes; // bytes of a chunk, dividing FirstCheckpointSpacing; 0: no pool
    uint64_t scan;         // the pool's scan the chunks belong to, 0 for none
    int64_t posted;
    int64_t taken;
    FileOffset postedTo; // the end of the last chunk posted
    int32_t slots[ScanSlots];
    FileOffset ends[ScanSlots];
};

struct LineCountState {
    FileOffset counted; // bytes 0..counted - 1 are counted
    uint64_t lineEnds;  // line ends among them
    bool lastEndsLine;  // the byte before counted ends a line, or counted is 0
    bool loneCrAtEnd;   // that byte is a CR taken as lone for lack of a byte after it
    FileOffset spacing; // checkpoint k stands at k x spacing; doubles when the table is full
    int32_t checkpointCount;
    LineCheckpoint checkpoints[CheckpointCapacity];
    LineCheckpoint recent; // the last lookup's result, a nearby start for the next one
    bool recentKnown;
    uint64_t pendingLine;   // the line a jump waits for the count to reach, 0 for none
    FileOffset stalledSize; // the file size at which a read stopped short, 0 for none
    LineCountChunks chunks;
    int64_t paintTicks;  // performance counter at the last paint of the line numbers
    bool repaintTimerOn; // the count's repaint timer runs
    // What the status bar shows, worked out after each page load (0: not counted that far).
    uint64_t pageLine;     // line number of the page's first row
    uint64_t cursorLine;   // line number of the cursor row, 0 without one
    FileOffset pageLineAt; // the offsets they were worked out for
    FileOffset cursorLineAt;
};
