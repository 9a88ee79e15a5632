// The configuration file: its text, saving at exit, reading at start and the restore of
// the stored page position.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "state/viewer_state.h"

using FingerprintOffsets = std::array<FileOffset, 10>;

// The ten offsets sampled for the fingerprint of page start P in a file of size S.
FingerprintOffsets fingerprintOffsets(FileOffset pageStart, FileOffset size);

void saveConfig();
void readConfig();
void restorePosition();
