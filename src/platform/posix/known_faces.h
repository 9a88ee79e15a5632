// Faces whose files are known: the families the viewer asks for are served by Liberation Mono,
// their metric twin, from the folders Debian's fonts-liberation and fonts-liberation2 install.
// A known face opens straight from its file; only an unknown family, or a known one whose files
// are missing, costs a fontconfig set-up (which reads the whole font configuration).
#pragma once

// The candidate-th file (0, 1, ...) that serves family (UTF-8, any case) at this weight and
// slant, best first; null past the last candidate and for a family that is not known.
const char* knownFaceFile(const char* family, bool bold, bool italic, int candidate);
