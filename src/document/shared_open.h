// Opening a file for reading so that other programs may go on reading, writing, renaming and
// deleting it while it is shown: a log's writer is never locked out by the viewer.
#pragma once

#include "platform/win32.h"

// A raw-byte stream over the file the path names, opened with every sharing allowed and
// without blocking; null when it cannot be opened (missing, a folder, no permission).
FILE* openSharedForReading(const wchar_t* path);
