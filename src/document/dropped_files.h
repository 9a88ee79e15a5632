// A file dropped on the window replaces the shown one: the page starts at the top, the
// title and the export file follow it, the search text and the cursor row stay; a dropped
// folder opens nothing.
#pragma once

#include "platform/win32.h"

// Shows a dropped file in place of the document, from the top, under busy. Sets configDone
// for the rest of the run and leaves the help text switched off. A path longer than the path
// buffer opens nothing; the title then names its file. A folder opens nothing: the shown
// file stays and the status note says it cannot be opened (noteCannotOpen).
void openDroppedFile(const wchar_t* path);
// WM_DROPFILES: only the first file of a drop is shown; the drop is released either way.
void onDropFiles(HDROP drop);
