// The marks of the modes that last while they are on, shown from StatusMarkColumn on, left of
// the centred search line, one blank between two marks.
#pragma once

#include <cstdint>

extern const char Utf8Mark[];
extern const char FollowMark[];

// The column the marks stop before: left of the centred search line at its longest (pure).
int32_t statusMarkLimit(int32_t columnCount);

// Writes a mark at column, after a blank when an earlier mark stands before it; gives the
// column after it. An empty text writes nothing.
int32_t placeStatusMark(char* line, int32_t column, int32_t limit, const char* text);

// Every mark of the modes that are on, into the status line.
void placeStatusMarks(char* line, int32_t columnCount);
