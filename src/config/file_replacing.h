// Writing a whole file in one step: the text goes to a "temporary file" beside the target, is
// flushed, and then takes the target's name, so the target holds its old text or the new one,
// never a part, whatever stops the writing (a kill, a full disk, another instance saving).
#pragma once

#include <cstddef>
#include <cstdint>

// The temporary file beside path for one process: path + "." + processId + ".tmp"; false
// when it does not fit the capacity (pure).
bool temporaryPathFor(wchar_t* target, size_t capacity, const wchar_t* path, uint32_t processId);

// Writes text to path in text mode (each LF as CR LF), then tail as it stands (binary: its LFs
// stay LF), whole or not at all. False when any step fails; path then keeps its old content
// and no temporary file is left.
bool replaceFileText(const wchar_t* path, const char* text, const char* tail);
