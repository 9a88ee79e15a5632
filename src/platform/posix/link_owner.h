// Symbolic links planted by other users. In a folder that several users write, a link that
// someone else owns could send a write of ours into a file of theirs choosing (a root export
// appending to a root-only file), so the runtime never writes through one.
#pragma once

// Whether the last component of the name is a symbolic link owned by another user than the
// effective one.
bool isForeignSymlink(const char* name);
