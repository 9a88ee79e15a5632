// An export that could not be written says so: the green flash, which tells that rows were
// saved, ends, and a status note names the folder the export file could not be written in.
#pragma once

#include <cstddef>

// "export not written: " and the place into note (pure); a place too long for the note
// keeps its end, after "...".
void exportFailureNote(char* note, size_t capacity, const char* place);

// Ends the flash and shows the note for exportPath's folder (the export path itself when it
// names no folder); asks for a redraw, which shows the note.
void reportExportFailure();
