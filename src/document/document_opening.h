// Opening the shown file and measuring it with 64-bit offsets. The "document" is the file
// shown; "measuring" is the seek to the end and the position read there.
#pragma once

#include <cstdint>

#include "state/viewer_state.h"

// Opens documentPath and measures it (fileSize, sizeUnknown, unknownSizeHundredths) and
// clears percentJumps for a small file; on a drop (dropOpening) first renames the window.
// Leaves file null, and the size as it was, when the file cannot be opened, and then shows
// the note "cannot open PATH: REASON" (no such file, a folder, access denied).
void openDocument();
// "cannot open PATH: REASON" (no such file, a folder, access denied) as the status note until
// the next key, the path cut in its middle to the columns the note has, so a silent empty page
// never stands for a file that is not there; nothing for an empty path.
void noteCannotOpen(const wchar_t* path);
// openDocument, then clears the shown rows, sets loadMode Reload and asks for a redraw.
void reopenDocument();
// Puts the page at the top of the file: pageStart, columnOffset, secondRowStart,
// backAnchor and pageEnd to 0, sizeUnknown cleared.
void resetPositions();

// Closes the shown file if it is open; file is null after it.
void closeDocument();
// Opens documentPath for reading as raw bytes into file, every sharing allowed; false, file
// null, when it cannot.
bool openShownFile();
// fileSize, sizeUnknown and unknownSizeHundredths from the end position of the open file.
void measureShownFile();

struct SizeReading {
    FileOffset fileSize;
    bool sizeUnknown;               // the position query failed
    uint64_t unknownSizeHundredths; // shown while sizeUnknown
};

// The size told by the position at the end of the file (pure); when the query failed (all
// ones), size 0 with the size note.
SizeReading sizeReading(long long endPosition);
