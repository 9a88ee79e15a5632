// The performance counter, for work in slices between messages: the find and the line count
// bound each slice by time read from it.
#pragma once

#include <cstdint>

// The performance counter now.
int64_t ticksNow();

// Counter ticks a second, at least 1.
int64_t ticksPerSecond();

// The counter value microseconds from now.
int64_t ticksAfter(int64_t microseconds);
