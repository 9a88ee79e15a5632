// F8: the user's choice of the shown file's encoding, when detection told it wrong.
#pragma once

// F8's key-down: the next encoding of the cycle (the detected one, then UTF-8, Windows-1252,
// UTF-16LE, UTF-16BE, and the detected one again) is put in force. The page keeps its place,
// aligned to the new code unit, and is read again; a running find, gathering or export ends,
// the filter view gathers again and the line count starts afresh, since rows and line ends
// are the encoding's. Held until another file is shown.
void cycleEncoding();
