// Reading at start: the first 4096 bytes of the configuration file, split into eleven
// lines at LF (a line keeps the CR of a CR LF end) and the saved settings after them, and
// the values applied before the window is created. The lines stay in the configuration
// record for the position restore.
#pragma once

#include <cstdint>

// Index of each line of the configuration file in the reader's line buffers.
enum ConfigLine : int {
    LineLimitLine = 0,
    LeftLine = 1,
    TopLine = 2,
    CursorLine = 3,
    MaximizedLine = 4,
    PageStartLine = 5,
    ColumnLine = 6,
    SizeLine = 7,
    PathLine = 8,
    FingerprintLine = 9,
    SearchLine = 10,
};

// The leading decimal number of a text: white space skipped, optional sign, digits;
// 0 without digits. Saturates at the 32-bit range (pure).
int32_t leadingNumber(const char* text);
// The same, as an unsigned 64-bit number (a minus sign negates modulo 2^64; pure).
uint64_t leadingOffset(const char* text);

// Splits the first 1024 bytes of the raw block of the configuration record into its eleven
// lines: zero bytes are skipped, bytes after the eleventh line ignored, a line keeps at most
// 1023 bytes.
void splitConfig();

// Applies the line-length limit, window position, maximized state, cursor row, search
// text and saved settings of the configuration file at configPath. Nothing once configDone
// is set, or when the file cannot be opened; needs screenWidth and screenHeight measured and
// rowCount set.
void readConfig();
