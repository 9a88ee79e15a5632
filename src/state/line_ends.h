// Where lines end, the one rule every reader of the shown file follows (the page loader, line
// steps and page moves, the find and the follow): a line ends at LF, at CR LF, or at a CR
// that no LF follows (a lone CR, as classic Mac files and progress lines end). CR LF is one
// line end, never two. In a UTF-16 file the same rule holds over code units: the functions
// take a unit's value where they take a byte's.
#pragma once

#include <cstdint>

// A byte of the file, or NoByte where there is none (past the end, or not read).
constexpr int NoByte = -1;

// Whether the text of a line stops at this byte: CR or LF (pure).
bool endsLineText(int byte);

// The bytes of the line end that begins with `end` (CR or LF), given the byte after it: 2 for
// CR LF, 1 for LF or a lone CR, 0 when `end` is neither (pure). A CR with NoByte after it is
// lone.
int32_t lineEndLength(int end, int next);

// Whether a line starts at the byte `at`, given the byte before it: after an LF, or after a CR
// that `at` is not the LF of (pure). `at` is NoByte at the end of the file.
bool startsLine(int before, int at);
