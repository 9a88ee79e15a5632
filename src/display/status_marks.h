// The marks of the modes that last while they are on, shown from StatusMarkColumn on, one
// blank between two marks; the status bar's layout (status_layout.h) places the rest after
// them.
#pragma once

#include <cstdint>

extern const char Utf8Mark[];
extern const char FollowMark[];
extern const char AnyCaseMark[];

// Writes a mark at column, after a blank when an earlier mark stands before it; gives the
// column after it. An empty text writes nothing.
int32_t placeStatusMark(char* line, int32_t column, int32_t limit, const char* text);

// Every mark of the modes that are on, into the status line, up to the visible columns; gives
// the column after the last one (StatusMarkColumn when none is on).
int32_t placeStatusMarks(char* line, int32_t columnCount);
