// Temporary no-op configuration until saving and loading replace this file.
#include "config/config.h"

FingerprintOffsets fingerprintOffsets(FileOffset, FileOffset) { return {}; }
void saveConfig() {}
void readConfig() {}
void restorePosition() {}
