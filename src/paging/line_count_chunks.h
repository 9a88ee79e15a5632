// The line count's rule over one chunk, as a worker of the scan pool runs it and as the
// message loop runs it without the pool: the chunk's bytes with the byte after them, counted
// by the rule of line_count.h into a CountChunkReply. A worker reads only the pool's handle of
// the file and writes only its buffer.
#pragma once

#include <cstddef>

#include "state/line_count_state.h"

// The reply for a chunk of `wanted` bytes of which `got` arrived in bytes, with the byte after
// it in next (NoByte at the file's end), by the line ends of the encoding: complete only when
// every byte came.
CountChunkReply countedChunk(const char* bytes, size_t wanted, size_t got, int next,
                             TextEncoding encoding);

// The scan pool's work for a job of the count: the job a CountChunkJob (at most
// ScanBufferBytes - 2 bytes, of whole code units in a UTF-16 file but at its end), the reply
// a CountChunkReply; context and worker are not used.
void runCountChunk(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                   ScanReply& reply);
