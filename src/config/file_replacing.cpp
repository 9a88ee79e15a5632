// Replacing a file's text in one step, through a temporary file of this process beside it.
// The temporary name holds the process id, so two instances saving at once never share one.
#include "config/file_replacing.h"

#include <cstdio>

#include "platform/win32.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

constexpr int IdDigits = 10; // decimal digits of a 32-bit process id

// The id in decimal, terminated.
void decimal(uint32_t value, wchar_t (&digits)[IdDigits + 1])
{
    wchar_t reversed[IdDigits];
    int count = 0;
    do {
        reversed[count++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < count; ++i)
        digits[i] = reversed[count - 1 - i];
    digits[count] = L'\0';
}

// Writes the text and flushes it; every step is checked, the close included.
bool writeText(const wchar_t* temporary, const char* text)
{
    FILE* out = nullptr;
    if (_wfopen_s(&out, temporary, L"w") != 0 || out == nullptr)
        return false;
    bool written = std::fputs(text, out) != EOF;
    written = std::fflush(out) == 0 && written;
    return std::fclose(out) == 0 && written;
}

} // namespace

bool temporaryPathFor(wchar_t* target, size_t capacity, const wchar_t* path, uint32_t processId)
{
    wchar_t digits[IdDigits + 1];
    decimal(processId, digits);
    const size_t length = wideLength(path, capacity) + 1 + wideLength(digits, IdDigits + 1) + 4;
    if (capacity == 0 || length > capacity - 1)
        return false;
    copyWide(target, capacity, path);
    appendWide(target, capacity, L".");
    appendWide(target, capacity, digits);
    appendWide(target, capacity, L".tmp");
    return true;
}

bool replaceFileText(const wchar_t* path, const char* text)
{
    wchar_t temporary[PathCapacity];
    if (!temporaryPathFor(temporary, PathCapacity, path,
                          static_cast<uint32_t>(GetCurrentProcessId())))
        return false;
    if (writeText(temporary, text) &&
        MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary);
    return false;
}
