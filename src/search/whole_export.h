// Ctrl+Enter: every row of the whole file that the filter view keeps (the matching rows, or in
// the opposite view the others; every row for an empty search text) appended to the export
// file under its header, scanned in slices between messages with the filter's block scan and
// written in blocks of whole rows, each flushed before it counts, so a stop or a failure never
// leaves a torn row: a failed write cuts the file back to its last whole block
// (export_file.h's rule, the same as Enter's).
#pragma once

#include <cstddef>
#include <cstdint>

bool wholeExportRunning();

// Ctrl+Enter key-down: starts the export (a plain Enter's release then exports nothing); the
// export's refusal and failure rules hold. Nothing runs for an empty or missing file.
void onWholeExportKey();

// One bounded piece: reads and writes until the slice's time or reads are used up; at the
// file's end writes the rest, closes the file and shows the green flash. A failed write ends
// it: the file is cut back to its last whole block, and the note says so ("export not
// written: FOLDER (reason)" when nothing was kept, else how far it got and why).
void runWholeExportSlice();

// Ends a running export (a move, another file, Esc): the rows gathered so far are written,
// the file is closed, and a note says how far it got.
void stopWholeExport();

// "export stopped: 1234 rows, 42%": the note of a stopped export (pure).
void wholeExportNote(char* note, size_t capacity, const char* outcome, uint64_t rows,
                     int32_t percent);

// "export failed after 1234 rows (disk full)": the note of an export whose write failed after
// it kept some rows, with the reason of exportFailureReason (pure).
void wholeExportFailureNote(char* note, size_t capacity, uint64_t rows, const char* reason);
