// The export file beside the log, and the Enter key with its green flash.
#pragma once

#include <cstddef>

constexpr unsigned ExportFlashTimer = 10;
constexpr unsigned ExportFlashMilliseconds = 500;

// Rebuilds exportPath from documentPath.
void makeExportPath();

// Appends the chosen rows of the page to the export file.
void exportMatches();

// The header's stamp " [date time]" into a buffer (pure).
void exportStamp(char* stamp, size_t capacity, const char* date, const char* time);

void endExportFlash();  // any key-down while the flash shows
void onEnterDown();
void onEnterUp();
void onExportFlashTimer();
