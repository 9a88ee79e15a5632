// The export file beside the log. An "export" appends chosen rows of the page to it, under a
// header naming the shown file with the date and time at the first export of each file
// shown. The file is only ever appended to, and it is never the shown file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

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
// before this export and shows the reason. Leaves exportHeaderWritten set once a header is
// written. A written export shows the note of exportedNote until the next key.
void exportMatches();

// Opens the export file for appending, with the header before the first rows of the shown
// file in this run, or a blank line before later ones; null (and the export's refusal or its
// failure note shown) when exportPath is empty, the shown file or cannot be opened. The caller
// writes whole rows, each ending in a newline, and closes it.
FILE* openExportForRows();

// "N rows appended to Tavrune.txt" ("1 row ..." for one) into a buffer (pure).
void exportedNote(char* note, size_t capacity, int32_t rows);

// The header's stamp " [date time]" into a buffer (pure).
void exportStamp(char* stamp, size_t capacity, const char* date, const char* time);
