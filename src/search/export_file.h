// The export file beside the log. An "export" appends chosen rows of the page to it, under a
// header naming the shown file with the date and time at the first export of each file
// shown. The file is only ever appended to, and it is never the shown file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "state/text_encoding.h"

constexpr int ExportStampCapacity = 200;

// The export file's name, in the folder of the shown file.
extern const wchar_t ExportFileName[];

// Rebuilds exportPath from documentPath: its folder and ExportFileName; left empty when the
// folder is too long for it.
void makeExportPath();

// Appends the cursor row and the matching rows (every row on a page with neither) to the
// export file, then asks for a redraw. Tests every row against the search text first, so it
// leaves pageHasMatch and rowMatches as of the last row. Writes nothing when exportPath is
// empty or is the shown file (then ends the flash and shows a note saying so), or the file
// cannot be opened; a write, flush or close that fails cuts the file back to its length
// before this export (closeExport) and shows the reason. A written export shows the note of
// exportedNote until the next key.
void exportMatches();

// Every export, Enter's and Ctrl+Enter's, goes through the three calls below, which hold the
// rule of a failed write: the file is cut back to the last length known whole, so no torn
// header or row stays, and the caller reports the error, never success.

// Opens the export file for appending and writes the header before the first rows of the
// shown file in this run, or a blank line before later ones; whole gets the file's length
// before them (-1 when the runtime cannot tell it). Null (and the export's refusal or its
// failure note shown) when exportPath is empty, the shown file or cannot be opened. The
// caller writes whole rows, each ending in a newline, and ends with closeExport.
FILE* openExportForRows(int64_t& whole);

// Writes length bytes of whole rows to the open export file and flushes it; when both
// succeed, whole becomes the file's length, and the header is whole too
// (exportHeaderWritten). Returns 0, or the runtime's error number (EIO when it gives none).
int writeExportWhole(FILE* file, const char* bytes, size_t length, int64_t& whole);

// Flushes and closes the export file. When failure (an earlier write's error number, 0 for
// none), the flush or the close says a write failed, cuts the file back to whole and returns
// the error number (EIO when the runtime gives none); else sets exportHeaderWritten and
// returns 0.
int closeExport(FILE* file, int64_t whole, int failure);

// "N rows appended to Tavrune.txt" ("1 row ..." for one) into a buffer (pure).
void exportedNote(char* note, size_t capacity, int32_t rows);

// The header's stamp " [date time]" into a buffer (pure).
void exportStamp(char* stamp, size_t capacity, const char* date, const char* time);

// What the header says after the stamp of a file whose rows are written in another encoding
// than its own, into a buffer (pure): " (UTF-16LE, written as UTF-8)" for UTF-16, empty for
// every other.
constexpr size_t ExportEncodingNoteCapacity = 40;
void exportEncodingNote(char* note, size_t capacity, TextEncoding encoding);
