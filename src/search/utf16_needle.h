// The fast filter of a find through a UTF-16 file (pure): the code units that every match of
// an exact literal text holds, and where they next lie in a block at a unit's place. Rows
// without them are passed unasked; rows with them are read and asked as every row is.
#pragma once

#include <cstddef>

#include "state/find_state.h"
#include "state/matcher_record.h"

// The needle of a matcher: for an exact literal text, the UTF-16 units (in the byte order
// asked) of its longest run of characters without a blank (a blank also matches a tab, which
// the file holds as another unit); length 0 for any case, a regular expression, or a text of
// blanks, or one holding U+FFFD (a row's form of an invalid unit or a last odd byte). The
// anchor is the needle's first byte that is not 0.
void utf16NeedleOf(const Matcher& matcher, bool bigEndian, Utf16Needle& needle);

// The anchor changed to the needle's byte that is rarest in the sample (the file's first
// bytes), 0 bytes left out. When even that byte comes more often than once in FrequentSpacing
// units of the sample, the partner is the needle's last other byte that is not 0 (a frequent
// word that shares the text's start rarely shares its end); else -1.
void chooseUtf16Anchor(Utf16Needle& needle, const char* sample, size_t sampleLength);

// The first even index at or after `from` (even) of bytes[0..length) where the needle lies
// whole; length when there is none. Candidates come from memchr on the anchor, or with a
// partner from both bytes compared at sixteen places at a time.
size_t nextUtf16Needle(const Utf16Needle& needle, const char* bytes, size_t from, size_t length);
