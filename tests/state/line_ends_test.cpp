// The line-end rule as a table: LF, CR LF and a lone CR, read forward (the length of a line
// end) and backward (whether a line starts after a byte).
#include "state/line_ends.h"

#include <gtest/gtest.h>

namespace
{

struct EndCase {
    const char* name;
    int end;
    int next;
    bool stopsText;
    int32_t length;
};

struct StartCase {
    const char* name;
    int before;
    int at;
    bool starts;
};

} // namespace

TEST(LineEnds, TheLengthOfALineEnd)
{
    // clang-format off
    const EndCase cases[] = {
        {"LF", '\n', 'a', true, 1},
        {"LF before CR", '\n', '\r', true, 1},
        {"CR LF", '\r', '\n', true, 2},
        {"lone CR before text", '\r', 'E', true, 1},
        {"lone CR before CR", '\r', '\r', true, 1},
        {"lone CR at the end of the file", '\r', NoByte, true, 1},
        {"text byte", 'a', '\n', false, 0},
        {"NUL", '\0', '\n', false, 0},
        {"high byte", 0x8D, '\n', false, 0},
    };
    // clang-format on
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(endsLineText(c.end), c.stopsText);
        EXPECT_EQ(lineEndLength(c.end, c.next), c.length);
    }
}

TEST(LineEnds, WhereALineStarts)
{
    // clang-format off
    const StartCase cases[] = {
        {"after LF", '\n', 'a', true},
        {"after LF, at a CR", '\n', '\r', true},
        {"after a lone CR", '\r', 'E', true},
        {"after a lone CR, at another CR", '\r', '\r', true},
        {"between CR and LF", '\r', '\n', false},
        {"after a CR at the end of the file", '\r', NoByte, true},
        {"after text", 'a', 'b', false},
        {"at the start of a line end", 'a', '\n', false},
        {"after a byte that is not read", NoByte, 'a', false},
    };
    // clang-format on
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(startsLine(c.before, c.at), c.starts);
    }
}
