// Bounded wide-text helpers and the path separator of this platform.
// Capacities are in characters and count the terminating NUL.
#pragma once

#include <cstddef>

#include "platform/win32.h"

// The separator, and the code page of a path's narrow form (the configuration file's path
// line): the ANSI code page on Windows, the file system's own bytes (UTF-8) elsewhere.
#ifdef _WIN32
constexpr wchar_t pathSeparator = L'\\';
constexpr UINT pathCodePage = CP_ACP;
#else
constexpr wchar_t pathSeparator = L'/';
constexpr UINT pathCodePage = CP_UTF8;
#endif

// Whether a character ends a folder name: the platform's separator, and '/', which Windows
// accepts as well.
constexpr bool isPathSeparator(wchar_t c)
{
    return c == pathSeparator || c == L'/';
}

// Characters before the first NUL, at most capacity.
size_t wideLength(const wchar_t* text, size_t capacity);

// Copies source into target, cut to capacity - 1 characters; target stays terminated.
void copyWide(wchar_t* target, size_t capacity, const wchar_t* source);

// Appends source to the text in target, bounded the same way.
void appendWide(wchar_t* target, size_t capacity, const wchar_t* source);
