// The restore of the stored page position: the stored path must name this document (the
// whole path, or only its file name when the size is exactly the same), the file must not
// have shrunk and the ten sampled bytes must be unchanged.
#pragma once

#include <cstdint>

#include "config/fingerprint.h"
#include "state/viewer_state.h"

// What the restore decision compares: the document now and as stored.
struct StoredDocument {
    const char* currentPath;   // ANSI path of the document, terminated
    int32_t currentPathLength; // bytes of it compared with the stored path
    FileOffset currentSize;
    const char* storedPath; // line 9, with the CR of its line end if any
    FileOffset storedSize;  // line 8
};

// Whether the stored path names this document and its size allows the stored position
// (pure). A stored path that begins with the current one passes the full-path test.
bool storedDocumentMatches(const StoredDocument& document);

// The ten expected values of a fingerprint line; false when it has fewer than ten tokens
// (pure). Every blank ends a token, of which the first three bytes are read; bytes after
// the last blank (the CR) form none.
bool expectedSamples(const char* line, FingerprintSamples& values);

// Whether the samples read now equal those stored in the fingerprint line (pure); samples
// that all lie past the end of the file never match.
bool fingerprintMatches(const char* line, const FingerprintSamples& now);

// Moves to the stored page start and column when the configuration read at start describes
// this file unchanged, putting the encoding F8 chose for it back in force (the start aligned
// down to its code unit). Needs the lines split by readConfig and the document open and
// measured; nothing once configDone, helpSwitching or dropOpening is set. Moves the file's
// position, which every page load sets again.
void restorePosition();
