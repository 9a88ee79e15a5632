// The marks of the modes that last while they are on, shown from StatusMarkColumn on, one
// blank between two marks; the status bar's layout (status_layout.h) places the rest after
// them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/matcher_record.h"
#include "state/text_encoding.h"

extern const char ChosenMark[];
extern const char FollowMark[];
extern const char AnyCaseMark[];
extern const char RegexMark[];

// The regex mark: "regex", or while the text is not a valid expression "regex: " with the
// fault and the character (from 1) where it goes wrong, as "regex: missing ) at 2" (pure).
constexpr size_t RegexMarkCapacity = 48;
void regexMarkText(const Matcher& matcher, char* text, size_t capacity);

// The encoding mark (pure): the name of the encoding in force, followed by " chosen" when F8
// chose it; a detected one is named when it is UTF-16, or UTF-8 unless the first bytes are
// ASCII alone (nothing to tell); otherwise empty.
constexpr size_t EncodingMarkCapacity = 24;
void encodingMarkText(TextEncoding encoding, bool chosen, bool sampleAscii, char* text,
                      size_t capacity);

// Writes a mark at column, after a blank when an earlier mark stands before it; gives the
// column after it. An empty text writes nothing.
int32_t placeStatusMark(char* line, int32_t column, int32_t limit, const char* text);

// Every mark of the modes that are on, into the status line, up to the visible columns; gives
// the column after the last one (StatusMarkColumn when none is on).
int32_t placeStatusMarks(char* line, int32_t columnCount);
