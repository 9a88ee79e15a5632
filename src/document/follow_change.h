// What became of the shown file since the last look, told from two status answers: the open
// file's (its identity and size now) and the path's (which file the name denotes now).
#pragma once

#include "state/file_identity.h"

enum class FileChange {
    Unchanged, // same file, same size
    Grown,     // same file, larger than known
    Truncated, // same file, smaller than known (a copy-and-truncate rotation)
    Replaced,  // the path names another file than the one open (rotated, or the open one gone)
    Vanished,  // the path names no file for now
};

// held: the open file now (unknown when none is open); named: the file the path names now;
// knownSize: the size the page was shown with (pure).
FileChange fileChange(const FileIdentity& held, const FileIdentity& named, FileOffset knownSize);
