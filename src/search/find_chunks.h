// The find's rule over one chunk of the file, as a worker of the scan pool runs it: the
// chunk's bytes with the look-back of a row and the tail of a match read in one go, then the
// block scan of find_scan.h. It reads only what stays unchanged while the find runs: the
// compiled matcher, the anchor and partner, the row rule and the find's start; it writes
// only its own buffer and scratch.
#pragma once

#include <cstddef>

#include "state/find_state.h"

// Reads count bytes at offset into buffer; the bytes read (fewer at the end or when cancelled).
using ChunkRead = size_t (*)(uint64_t offset, char* buffer, size_t count);

// A chunk's reads: the read and the buffer it reads into, of capacity bytes.
struct ChunkBuffer {
    ChunkRead read;
    char* bytes;
    size_t capacity;
};

// The most bytes one chunk may cover with the find's row rule and matcher, so that its block
// fits a buffer of capacity bytes; whole code units in a UTF-16 file.
FileOffset chunkBytesMost(const FindState& find, size_t capacity);

// The chunk's answer (FindChunkReply): forward the first hit in the chunk, counting rows from
// job.origin or, when it is not known, from just past the chunk's first line end; backward
// the last hit, with the origin of the chunk's first line searched below it when a candidate
// needs it; in a UTF-16 file by the rows that start in the chunk (utf16_chunks.h). The chunk
// must be at most chunkBytesMost bytes; a regular expression's rows are asked with scratch,
// the caller's own.
FindChunkReply findInChunk(const FindState& find, const FindChunkJob& job, MatchScratch& scratch,
                           ChunkRead read, char* buffer, size_t capacity);

// The scan pool's work for a job of the find: context is the FindState, the job a FindChunkJob
// and the reply a FindChunkReply; the matcher's scratch is the worker's own.
void runFindChunk(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                  ScanReply& reply);
