// An export that could not be written says so: the green flash, which tells that rows were
// saved, ends, and a status note names the folder the export file could not be written in
// and, when a write failed, why.
#pragma once

#include <cstddef>
#include <cstdint>

// "export not written: ", the place and, when reason is not empty, " (reason)" into note
// (pure), in at most `columns` characters (and capacity - 1): a place too long keeps its start
// and its end around "...", as every note that names a path does (fitNote).
void exportFailureNote(char* note, size_t capacity, const char* place, const char* reason,
                       int32_t columns);

// The words for the runtime's error number of a failed write (pure but for the runtime's
// own texts): "disk full" for no space left, the runtime's text for any other error, and ""
// for 0.
const char* exportFailureReason(int error);

// Ends the flash and shows the note for exportPath's folder (the export path itself when it
// names no folder), with the reason of error (0: none); asks for a redraw, which shows it.
void reportExportFailure(int error);
