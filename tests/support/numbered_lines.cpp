// Files of numbered lines for the tests.
#include "support/numbered_lines.h"

#include <cstdio>

// Wraps and zero-fills each number to a fixed width: with 3 digits the modulus is 1000, so 7 gives
// 007 and 1234 gives 234. Above 9 digits the modulus overflows int.
std::string numberedLine(int k, std::string_view prefix, int digits)
{
    int modulus = 1;
    for (int d = 0; d < digits; ++d)
        modulus *= 10;
    char number[16];
    std::snprintf(number, sizeof number, "%0*d", digits, k % modulus);
    return std::string(prefix) + number;
}

std::string numberedLines(int count, std::string_view prefix, int digits)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += numberedLine(k, prefix, digits) + '\n';
    return text;
}
