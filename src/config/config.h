// The configuration file: its text, saving at exit, reading at start and the restore of
// the stored page position. The file holds eleven lines; line 10, the "fingerprint",
// is ten sampled bytes of the document that tie the stored position to its content.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "state/viewer_state.h"

using FingerprintOffsets = std::array<FileOffset, 10>;
using FingerprintSamples = std::array<int32_t, 10>; // a byte 0..255, or -1 at the end

constexpr size_t FingerprintCapacity = 96; // bytes of the fingerprint text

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

// The ten offsets sampled for the fingerprint of page start P in a file of size S.
FingerprintOffsets fingerprintOffsets(FileOffset pageStart, FileOffset size);

// The byte at each offset; -1 at or past the end of the file.
FingerprintSamples readSamples(FILE* file, const FingerprintOffsets& offsets);

// Line 10: the samples as "%d " ten times, or 39 blanks when samples is null.
void fingerprintText(char* text, size_t capacity, const FingerprintSamples* samples);

// The configuration text of the current state with the given fingerprint line; its
// length. A text that would not fit is built with an empty path line instead.
size_t configText(char* text, size_t capacity, const char* fingerprint);

// Writes the configuration file once per run and closes the document; configSaveFailed tells
// whether the file could not be replaced (it then keeps its old content).
void saveConfig();

// ---- reading ----

// The leading decimal number of a text: white space skipped, optional sign, digits;
// 0 without digits. Saturates at the 32-bit range.
int32_t leadingNumber(const char* text);
// The same, as an unsigned 64-bit number (a minus sign negates modulo 2^64).
uint64_t leadingOffset(const char* text);

// Splits the raw block of the configuration record into its eleven lines.
void splitConfig();

// Applies the line-length limit, window position, maximized state, cursor row and
// search text of the configuration file (first start only).
void readConfig();

// ---- position restore ----

// What the restore decision compares: the document now and as stored.
struct StoredDocument {
    const char* currentPath;   // ANSI path of the document, terminated
    int32_t currentPathLength; // bytes of it compared with the stored path
    FileOffset currentSize;
    const char* storedPath; // line 9, with the CR of its line end if any
    FileOffset storedSize;  // line 8
};

// Whether the stored path names this document and its size allows the stored position.
bool storedDocumentMatches(const StoredDocument& document);

// The ten expected values of a fingerprint line; false when it has fewer than ten tokens.
bool expectedSamples(const char* line, FingerprintSamples& values);

// Whether the samples read now equal those stored in the fingerprint line; samples that all
// lie past the end of the file never match.
bool fingerprintMatches(const char* line, const FingerprintSamples& now);

// Moves to the stored page when the configuration describes this file unchanged.
void restorePosition();
