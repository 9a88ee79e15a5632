// The fingerprint: ten bytes of the document sampled around the page start and over
// the part of the file before it, and their text in line 10 of the configuration.
#include "config/fingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "state/viewer_state.h"

namespace
{

constexpr size_t PlaceholderBlanks = 39; // line 10 when no samples were taken
constexpr FileOffset SeekLimit = static_cast<FileOffset>(INT64_MAX);

} // namespace

FingerprintOffsets fingerprintOffsets(FileOffset pageStart, FileOffset size)
{
    FingerprintOffsets offsets{};
    FileOffset p = pageStart < 2 ? 0 : pageStart - 2;
    FileOffset last = std::min(pageStart + 2, size);
    for (size_t i = 0; i < 5; ++i) {
        offsets[i] = p;
        if (p < last)
            ++p;
    }
    // Five twentieths of the page start apart, from 25 % to 45 % of it, each 10 bytes on.
    FileOffset twentieth = pageStart / 20;
    for (FileOffset k = 5; k <= 9; ++k)
        offsets[k] = std::min(twentieth * k + 10, size);
    return offsets;
}

// An offset the 64-bit seek cannot reach lies past the end of any real file.
FingerprintSamples readSamples(FILE* file, const FingerprintOffsets& offsets)
{
    FingerprintSamples samples{};
    for (size_t i = 0; i < offsets.size(); ++i) {
        bool reached = offsets[i] <= SeekLimit &&
                       _fseeki64(file, static_cast<long long>(offsets[i]), SEEK_SET) == 0;
        samples[i] = reached ? fgetc(file) : -1;
    }
    return samples;
}

void fingerprintText(char* text, size_t capacity, const FingerprintSamples* samples)
{
    if (capacity == 0)
        return;
    if (samples == nullptr) {
        size_t blanks = std::min(PlaceholderBlanks, capacity - 1);
        std::memset(text, ' ', blanks);
        text[blanks] = '\0';
        return;
    }
    const FingerprintSamples& v = *samples;
    std::snprintf(text, capacity, "%d %d %d %d %d %d %d %d %d %d ", v[0], v[1], v[2], v[3], v[4],
                  v[5], v[6], v[7], v[8], v[9]);
}
