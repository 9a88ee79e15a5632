// Files of numbered lines for the tests: each line is a prefix and its number, zero-filled
// to a fixed count of digits, so every line of a file has the same length.
#pragma once

#include <string>
#include <string_view>

// Line k without its LF: prefix, then k modulo 10^digits in digits places.
std::string numberedLine(int k, std::string_view prefix, int digits);

// Lines 0 to count - 1, each with its LF.
std::string numberedLines(int count, std::string_view prefix, int digits);
