// The window title: "Tavrune: " and the file-name part of the shown path, or while the help
// text shows, "Tavrune: help (F1 returns to " and that name, so the way back is on screen.
#pragma once

#include <cstddef>

// The file-name part of a path: after its last separator, or all of it (pure).
const wchar_t* fileNamePart(const wchar_t* path);
// documentName and windowTitle from documentPath; the window itself is renamed by its caller.
void makeTitle();
// The help text's title for a document name, into capacity characters, cut to fit (pure).
void makeHelpTitle(const wchar_t* documentName, wchar_t* title, size_t capacity);
// Gives the main window the title of what it shows: windowTitle, or the help title of
// documentName while helpShown.
void showWindowTitle();
