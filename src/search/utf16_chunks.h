// The find's rule over one chunk of a UTF-16 file, as a worker of the scan pool runs it: a
// chunk owns the rows that start in it, the loader's UTF-16 rows walked from a row start
// (utf16_row_walk.h). Forward, the `origin` handed from chunk to chunk is a row start from
// which the rows at a chunk's start are walked; a chunk that is not given it walks from its
// first line start and says whether the rows before that could hold a match. Backward, a chunk
// finds the line start at or below its start itself, as the single scan does. Chunks start and end
// on code units.
#pragma once

#include <cstddef>

#include "search/find_chunks.h"

// The bytes a chunk's block reads besides the chunk: the unit before it and a row's read past
// its end.
size_t utf16ChunkMargins(const FindState& find);

// The chunk's answer (FindChunkReply), as findInChunk gives it for a UTF-16 file: forward the
// first kept row that starts in the chunk (walked from job.origin when known), with
// `undecided` and `settled` when rows before the chunk's first line start were not walked,
// and `origin` the first row start at or past its end (not found when it has no line start
// and was not walked from a known origin); backward the last kept row that starts in it.
// rowStart and hit are the row's start. No read takes more than into.capacity bytes.
FindChunkReply findInUtf16Chunk(const FindState& find, const FindChunkJob& job,
                                MatchScratch& scratch, const ChunkBuffer& into);
