// What the status bar says about a find: how far it has got and how fast it reads, and that
// it found nothing, or could not look. Pure texts and numbers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/find_state.h"

extern const char NotFoundNote[];
extern const char NothingToFindNote[];    // F3 with an empty search text
extern const char MissingCharacterNote[]; // a character the file's code page cannot hold

// A find over at least this many bytes also shows its speed.
constexpr FileOffset SpeedShownFrom = FileOffset{256} << 20;

// Hundredths of the range covered, rounded down, 0 for an empty range.
int32_t findPercent(FileOffset covered, FileOffset total);

// Bytes per second over a time in performance-counter ticks (0 before any tick passed).
uint64_t findSpeed(FileOffset covered, int64_t ticks, int64_t ticksPerSecond);

// The activity ("finding", "filtering", "exporting") and " 42%", then " 4.8 GB/s" or
// " 950 MB/s" when showSpeed, into text (capacity bytes).
void findProgressText(char* text, size_t capacity, const char* activity, int32_t percent,
                      uint64_t bytesPerSecond, bool showSpeed);
