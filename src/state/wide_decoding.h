// Wide text one character at a time: UTF-16 where wchar_t is 16 bits (Windows), where a
// character beyond the Basic Multilingual Plane is a surrogate pair, and one unit per
// character where wchar_t is 32 bits. A lone surrogate stands for itself.
#pragma once

#include <cstddef>

struct WideCharacter {
    char32_t code;
    size_t units; // units taken, 1 or 2
};

// The character at text[0] of a text with `available` units (at least 1) (pure).
WideCharacter decodeWide(const wchar_t* text, size_t available);

// One unit of typed text as it arrives (a character message), with the high surrogate that
// came before it, 0 for none: the character it completes, or 0 while a pair waits for its
// second unit, which then sets pendingHigh (pure over its arguments).
char32_t typedCharacterOf(wchar_t unit, wchar_t& pendingHigh);
