// The status texts of a find. Speeds are in decimal units: a GB/s is 10^9 bytes a second,
// shown with one decimal below 10 GB/s; below 1 GB/s in whole MB/s.
#include "search/find_progress.h"

#include <cstdio>

const char NotFoundNote[] = "not found";
const char NothingToFindNote[] = "nothing to find";
const char MissingCharacterNote[] = "not found: a character is not in Windows-1252";

namespace
{

constexpr uint64_t Mega = 1000000;
constexpr uint64_t Giga = 1000000000;

} // namespace

int32_t findPercent(FileOffset covered, FileOffset total)
{
    if (total == 0)
        return 0;
    if (covered >= total)
        return 100;
    // Split so that the product cannot overflow whatever the file's size.
    const FileOffset hundredth = total / 100;
    if (hundredth == 0)
        return static_cast<int32_t>(covered * 100 / total);
    const FileOffset percent = covered / hundredth;
    return static_cast<int32_t>(percent > 99 ? 99 : percent);
}

uint64_t findSpeed(FileOffset covered, int64_t ticks, int64_t ticksPerSecond)
{
    if (ticks <= 0 || ticksPerSecond <= 0)
        return 0;
    const double seconds = static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
    return static_cast<uint64_t>(static_cast<double>(covered) / seconds);
}

void findProgressText(char* text, size_t capacity, const char* activity, int32_t percent,
                      uint64_t bytesPerSecond, bool showSpeed)
{
    if (!showSpeed) {
        std::snprintf(text, capacity, "%s %d%%", activity, percent);
        return;
    }
    const auto whole = static_cast<unsigned long long>(bytesPerSecond / Giga);
    const auto tenths = static_cast<unsigned long long>(bytesPerSecond % Giga / (Giga / 10));
    if (bytesPerSecond >= 10 * Giga)
        std::snprintf(text, capacity, "%s %d%% %llu GB/s", activity, percent, whole);
    else if (bytesPerSecond >= Giga)
        std::snprintf(text, capacity, "%s %d%% %llu.%llu GB/s", activity, percent, whole, tenths);
    else
        std::snprintf(text, capacity, "%s %d%% %llu MB/s", activity, percent,
                      static_cast<unsigned long long>(bytesPerSecond / Mega));
}
