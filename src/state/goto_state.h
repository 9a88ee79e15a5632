// The Ctrl+G prompt's part of the state record: whether the one-line prompt in the status bar
// is open and what has been typed into it.
#pragma once

#include <cstdint>

constexpr int GotoCapacity = 32; // characters of the prompt's text with its NUL

struct GotoState {
    bool open;               // the prompt takes the typed characters
    bool enterDown;          // Enter went to the prompt: its key-up exports nothing
    char text[GotoCapacity]; // printable ASCII, NUL-terminated
    int32_t length;
    int32_t timeReads; // the reads of the last jump to a time
};
