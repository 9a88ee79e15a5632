// The performance counter read for slices of background work, and the progress they show at
// most ten times a second.
#include "search/slice_clock.h"

#include <cstring>

#include "platform/win32.h"
#include "search/find_progress.h"
#include "state/redraw.h"
#include "state/status_note.h"

int64_t ticksNow()
{
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

int64_t ticksPerSecond()
{
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart > 0 ? frequency.QuadPart : 1;
}

int64_t sliceEndTicks()
{
    return ticksNow() + SliceMicroseconds * ticksPerSecond() / 1000000;
}

void refreshProgress(const ScanProgress& progress, const char* activity, uint64_t covered,
                     uint64_t total)
{
    const int64_t now = ticksNow();
    if (progress.text[0] != '\0' &&
        now - *progress.shownTicks < ticksPerSecond() / ProgressShownPerSecond)
        return;
    *progress.shownTicks = now;
    char text[StatusNoteCapacity];
    findProgressText(text, sizeof text, activity, findPercent(covered, total),
                     findSpeed(covered, now - progress.startTicks, ticksPerSecond()),
                     total >= SpeedShownFrom);
    if (std::strcmp(text, progress.text) == 0)
        return;
    std::strcpy(progress.text, text);
    requestRedraw();
}
