// Which file is shown: the program folder and paths, the command line, opening and
// measuring the file, the window title and dropped files.
// The "document" is the file shown; the "program folder" holds the program file and
// its data folder (the help text and the configuration file).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32.h"
#include "state/viewer_state.h"

// Opens documentPath; at the first start also resolves the paths, reads the
// configuration and creates the window; on a drop also renames the window.
void openDocument();
// openDocument, then clears the shown rows and asks for a reload.
void reopenDocument();
void resetPositions();
// documentName and windowTitle from documentPath.
void makeTitle();
void onDropFiles(HDROP drop);

// Closes the shown file if it is open.
void closeDocument();
// Opens documentPath for reading as raw bytes into file; false, file null, when it cannot.
bool openShownFile();
// fileSize (and sizeUnknown) from the end position of the open file.
void measureShownFile();

// ---- program folder, data paths and command line ----

// Characters of a path's folder part, its last separator included; 0 without one.
size_t folderLength(const wchar_t* path, size_t capacity);
// programFolder and programFolderLength from the program file's path.
void setProgramFolder(const wchar_t* programPath);
// programFolder from the running program file.
void findProgramFolder();
// folder + "data" + separator + name, bounded to capacity.
void makeDataPath(wchar_t* target, size_t capacity, const wchar_t* folder, const wchar_t* name);
// The document a command line names, into path; false when there is no argument.
bool commandLineDocument(const wchar_t* commandLine, wchar_t* path, size_t capacity);
// documentPath and readmeAtStart from commandPath and programFolder.
void takeCommandLine();
// path in the ANSI code page into the zero-filled target; its length in bytes.
int32_t makeAnsiPath(char* target, int32_t capacity, const wchar_t* path);

// ---- measuring ----

struct SizeReading {
    FileOffset fileSize;
    bool sizeUnknown;               // the position query failed
    uint64_t unknownSizeHundredths; // shown while sizeUnknown
};

// The size told by the position at the end of the file (all ones when the query failed).
SizeReading sizeReading(long long endPosition);

// ---- title and drops ----

// The file-name part of a path: after its last separator, or all of it.
const wchar_t* fileNamePart(const wchar_t* path);
// Shows a dropped file in place of the document, from the top.
void openDroppedFile(const wchar_t* path);
