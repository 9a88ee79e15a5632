// The program folder, the data paths beside the program and the command-line rule. The
// "program folder" holds the program file and its "data" folder, and ends with its
// separator; the "data paths" are the help text and the configuration file in that folder.
#pragma once

#include <cstddef>
#include <cstdint>

// Characters of a path's folder part, its last separator included; 0 without one (pure).
size_t folderLength(const wchar_t* path, size_t capacity);
// programFolder and programFolderLength from the program file's path.
void setProgramFolder(const wchar_t* programPath);
// programFolder from the running program file.
void findProgramFolder();
// folder + "data" + separator + name, bounded to capacity (pure).
void makeDataPath(wchar_t* target, size_t capacity, const wchar_t* folder, const wchar_t* name);
enum class CommandDocument { None, Named, TooLong };
// The document a command line names, into path (pure). A command line holding a quote
// anywhere loses its first and last characters. TooLong when the path does not fit: path
// then holds only its file-name part, since the path cut to fit could name another file.
CommandDocument commandLineDocument(const wchar_t* commandLine, wchar_t* path, size_t capacity);
// documentPath and readmeAtStart from commandPath: without an argument the help text at
// readmePath is the document. A path too long to open leaves documentPath empty and its file
// name in documentName.
void takeCommandLine();
// path in the ANSI code page into the zero-filled target; its length in bytes. A form that
// does not fit is not kept in part: the target stays zero and the length is 0.
int32_t makeAnsiPath(char* target, int32_t capacity, const wchar_t* path);
