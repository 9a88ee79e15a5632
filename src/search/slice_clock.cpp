// The end of a slice of background work, and the progress it shows at most ten times a second.
#include "search/slice_clock.h"

#include <cstring>

#include "platform/win32.h"
#include "search/find_progress.h"
#include "state/redraw.h"
#include "state/status_note.h"

int64_t sliceEndTicks()
{
    return ticksAfter(SliceMicroseconds);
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
