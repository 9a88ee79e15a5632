// The export file beside the log, and the Enter key with its green flash.
// An "export" appends chosen rows of the page to the export file, under a header naming
// the shown file with the date and time at the first export of each file shown.
#pragma once

#include <cstddef>

constexpr unsigned ExportFlashTimer = 10;
constexpr unsigned ExportFlashMilliseconds = 500;
constexpr int ExportStampCapacity = 200;

// The export file's name, in the folder of the shown file.
extern const wchar_t ExportFileName[];

// Rebuilds exportPath from documentPath; left empty when the folder is too long for it.
void makeExportPath();

// Whether exportPath names the shown file (the document, also while the help text shows).
bool exportPathIsShownFile();

// Appends the chosen rows of the page to the export file.
void exportMatches();

// The header's stamp " [date time]" into a buffer (pure).
void exportStamp(char* stamp, size_t capacity, const char* date, const char* time);

void endExportFlash(); // any key-down while the flash shows
void onEnterDown();
void onEnterUp();
void onExportFlashTimer();
