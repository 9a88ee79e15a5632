// Ctrl+Enter's chunks on the scan pool: a worker reads a chunk, in as many reads of its buffer
// as it takes, with the bytes its last rows reach, walks the rows from its first line start as
// the loader stores them and writes the kept rows' stored bytes, each with its LF, into the
// chunk's area, as the export file takes them. The message loop writes the areas in file
// order (whole_export.cpp) and sizes the chunks it posts by what those before kept.
#pragma once

#include "state/viewer_state.h"

// The area of ExportAreaBytes a chunk's rows are written into (0 to ExportAreas - 1): the
// worker's whose job names it, until the message loop takes the job's reply.
char* exportArea(int32_t area);

// The scan pool's work for a chunk of the export: context is the ExportChunks, the job an
// ExportChunkJob (at most ExportChunkBytes; in UTF-16 from a code unit's offset), the reply an
// ExportChunkReply; the area is the job's alone until its reply is taken, the matcher's scratch
// the worker's own.
void runExportChunk(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                    ScanReply& reply);

// The bytes of the chunks posted after a chunk of `current` bytes whose rows from its first
// line start on (`walked` bytes of the file) kept `kept` bytes (pure): twice as many, but no
// more than keep a third of an area at that rate, within ExportChunkLeastBytes (or `most`
// when less) and `most`. Without a row walked, `current` again.
FileOffset nextExportChunkBytes(FileOffset current, uint64_t kept, uint64_t walked,
                                FileOffset most);
