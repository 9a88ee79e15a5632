// The fingerprint: line 10 of the configuration file, ten bytes of the document sampled
// around the page start and over the part of the file before it, which tie a stored page
// position to the content it was taken from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "state/viewer_state.h"

using FingerprintOffsets = std::array<FileOffset, 10>;
using FingerprintSamples = std::array<int32_t, 10>; // a byte 0..255, or -1 at the end

constexpr size_t FingerprintCapacity = 96; // bytes of the fingerprint text

// The ten offsets sampled for the fingerprint of page start P in a file of size S (pure):
// five consecutive offsets from max(P - 2, 0), which stop at min(P + 2, S) and repeat it, then
// (P / 20) * k + 10 for k = 5 to 9, that is 25 % to 45 % of P plus 10 bytes, each at most S.
FingerprintOffsets fingerprintOffsets(FileOffset pageStart, FileOffset size);

// The byte at each offset; -1 at or past the end of the file. Moves the file's position.
FingerprintSamples readSamples(FILE* file, const FingerprintOffsets& offsets);

// Line 10: the samples as "%d " ten times, or 39 blanks when samples is null.
void fingerprintText(char* text, size_t capacity, const FingerprintSamples* samples);
