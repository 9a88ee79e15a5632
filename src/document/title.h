// The window title: "Tavrune: " and the file-name part of the shown path.
#pragma once

// The file-name part of a path: after its last separator, or all of it (pure).
const wchar_t* fileNamePart(const wchar_t* path);
// documentName and windowTitle from documentPath; the window itself is renamed by its caller.
void makeTitle();
