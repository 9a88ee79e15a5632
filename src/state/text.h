// Bounded wide-text helpers and the path separator of this platform.
// Capacities are in characters and count the terminating NUL.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32.h"

// The separator, and the code page of a path's narrow form (the configuration file's path
// line): the ANSI code page on Windows, the file system's own bytes (UTF-8) elsewhere.
#ifdef _WIN32
constexpr wchar_t PathSeparator = L'\\';
constexpr UINT PathCodePage = CP_ACP;
#else
constexpr wchar_t PathSeparator = L'/';
constexpr UINT PathCodePage = CP_UTF8;
#endif

// Whether a character ends a folder name: the platform's separator, and '/', which Windows
// accepts as well.
constexpr bool isPathSeparator(wchar_t c)
{
    return c == PathSeparator || c == L'/';
}

// Where a path's folder part ends: the characters up to and including the last of its first
// length characters that endsFolder accepts; 0 without one (pure). Which characters end a
// folder is the caller's rule: the title and the program folder take the platform's
// separator, the export path also '/', the stored path's name either slash.
template <typename Char, typename Rule>
constexpr size_t folderPartLength(const Char* path, size_t length, Rule endsFolder)
{
    for (size_t n = length; n > 0; --n)
        if (endsFolder(path[n - 1]))
            return n;
    return 0;
}

// Characters before the first NUL, at most capacity.
size_t wideLength(const wchar_t* text, size_t capacity);

// Copies source into target, cut to capacity - 1 characters; target stays terminated.
void copyWide(wchar_t* target, size_t capacity, const wchar_t* source);

// Appends source to the text in target, bounded the same way.
void appendWide(wchar_t* target, size_t capacity, const wchar_t* source);

// Appends value in decimal, bounded the same way.
void appendNumber(wchar_t* target, size_t capacity, uint32_t value);
