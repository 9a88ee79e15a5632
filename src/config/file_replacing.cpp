// Replacing a file's text in one step, through a temporary file of this process beside it.
// The temporary name holds the process id, so two instances saving at once never share one.
#include "config/file_replacing.h"

#include <cstdio>

#include "platform/win32.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

constexpr size_t SuffixCapacity = 20; // "." + ten digits + ".tmp" and the NUL

// Writes the text in the given mode ("w" creates, "ab" appends) and flushes it; every step is
// checked, the close included.
bool writeText(const wchar_t* temporary, const wchar_t* mode, const char* text)
{
    FILE* out = nullptr;
    if (_wfopen_s(&out, temporary, mode) != 0 || out == nullptr)
        return false;
    bool written = std::fputs(text, out) != EOF;
    written = std::fflush(out) == 0 && written;
    return std::fclose(out) == 0 && written;
}

} // namespace

bool temporaryPathFor(wchar_t* target, size_t capacity, const wchar_t* path, uint32_t processId)
{
    wchar_t suffix[SuffixCapacity] = L".";
    appendNumber(suffix, SuffixCapacity, processId);
    appendWide(suffix, SuffixCapacity, L".tmp");
    const size_t length = wideLength(path, capacity) + wideLength(suffix, SuffixCapacity);
    if (capacity == 0 || length > capacity - 1)
        return false;
    copyWide(target, capacity, path);
    appendWide(target, capacity, suffix);
    return true;
}

bool replaceFileText(const wchar_t* path, const char* text, const char* tail)
{
    wchar_t temporary[PathCapacity];
    if (!temporaryPathFor(temporary, PathCapacity, path,
                          static_cast<uint32_t>(GetCurrentProcessId())))
        return false;
    if (writeText(temporary, L"w", text) && (*tail == '\0' || writeText(temporary, L"ab", tail)) &&
        MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary);
    return false;
}
