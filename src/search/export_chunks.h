// Ctrl+Enter's chunks on the scan pool: a worker reads a chunk with the bytes its last rows
// reach, walks the rows from its first line start as the loader stores them and writes the
// kept rows' stored bytes, each with its LF, into the chunk's area, as the export file takes
// them. The message loop writes the areas in file order (whole_export.cpp).
#pragma once

#include "state/viewer_state.h"

// The area of ExportAreaBytes a chunk's rows are written into (0 to ExportAreas - 1): the
// worker's whose job names it, until the message loop takes the job's reply.
char* exportArea(int32_t area);

// The scan pool's work for a chunk of the export: context is the ExportChunks, the job an
// ExportChunkJob (at most ExportChunkBytes), the reply an ExportChunkReply; the area is the
// job's alone until its reply is taken, the matcher's scratch the worker's own.
void runExportChunk(const void* context, const ScanJob& job, int32_t worker, char* buffer,
                    ScanReply& reply);
