// The line-number mark's text: each state of the count, and the forms it falls back to as
// the room shrinks.
#include "display/line_mark.h"

#include <gtest/gtest.h>

// Runs lineMarkText over a table of facts and rooms: a waiting jump's target, a percentage while
// no line is known, or the page's line with the cursor's and the total. As the room shrinks, the
// expected text goes from the long form to the short one, then loses the total, and in the end is
// cut.
TEST(LineMark, ShowsTheCountsStateInTheFormThatFits)
{
    struct Case {
        const char* name;
        LineMarkFacts facts;
        int32_t room;
        const char* expected;
    };
    const Case cases[] = {
        {"counting, behind the page", {0, 0, 0, 0, 42}, 12, "lines 42%"},
        {"a jump waits", {0, 0, 0, 4812337, 7}, 20, "to line 4812337 7%"},
        {"a jump waits, short", {0, 0, 0, 4812337, 7}, 12, "to 4812337 7"},
        {"the page's line", {5000, 0, 0, 0, 60}, 12, "line 5000"},
        {"and the cursor's", {5000, 5016, 0, 0, 60}, 30, "line 5000 (cursor 5016)"},
        {"and the total", {5000, 5016, 12000, 0, 100}, 40, "line 5000 (cursor 5016) of 12000"},
        {"the short form with the total", {5000, 5016, 12000, 0, 100}, 20, "L5000 C5016 /12000"},
        {"the short form in 12 columns", {5000, 0, 12000, 0, 100}, 12, "L5000 /12000"},
        {"the short form without it", {4812337, 4812353, 9999999, 0, 100}, 17, "L4812337 C4812353"},
        {"cut at the room", {4812337, 4812353, 9999999, 0, 100}, 12, "L4812337 C48"},
        {"no room", {5000, 0, 0, 0, 60}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler proves that a room of 0 still writes an empty string instead of leaving the
        // buffer as it was.
        char text[64] = "unchanged";
        lineMarkText(c.facts, c.room, text, sizeof text);
        EXPECT_STREQ(text, c.expected);
    }
}
