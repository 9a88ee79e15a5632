// What the Ctrl+G prompt's text asks for, pure: a line number ("4812337"), a share of the
// file's bytes ("42%", "42.5%", up to four decimals), a byte offset ("@123456789", in hex
// "@0x75bcd15") or a time (the forms typedTime reads). Blanks around the text are ignored.
#pragma once

#include <cstdint>

#include "paging/timestamps.h"

enum class GotoKind : int32_t { Invalid, Line, Fraction, Offset, Time };

constexpr uint64_t FractionWhole = 1000000; // a fraction's number is in millionths of the file

struct GotoRequest {
    GotoKind kind;
    uint64_t number; // the line (1 for the first), the fraction in millionths, or the offset
    Timestamp time;  // the time asked for
};

// The request the text (length bytes) makes; Invalid for an empty text, a line 0, a share
// over 100% and anything else.
GotoRequest gotoRequestOf(const char* text, int32_t length);

// The note that says what the prompt accepts, for a text that is none of them.
extern const char GotoHelpNote[];
