// The marks of lasting modes in the status line: where they stand, the blank between two,
// and where they stop.
#include "display/status_marks.h"

#include <string>

#include "display/status_bar.h"
#include "search/matcher.h"
#include "state/viewer_state.h"
#include "support/fixture.h"

namespace
{

// Checks the mode marks at two levels: placeStatusMark alone on a blank line, then whole lines
// from statusLine after the encoding, follow, any-case or regex state is set. The column returned
// for one mark is where the next one goes on, and the end of the last decides whether the search
// line can stay centred.
class StatusMarksTest : public ViewerTest
{
};

std::string blankLine(int length)
{
    return std::string(static_cast<size_t>(length), ' ');
}

struct MarkCase {
    const char* name;
    int32_t column;
    int32_t limit;
    const char* text;
    const char* expected; // columns 18 to 31
    int32_t next;
};

TEST_F(StatusMarksTest, AMarkFollowsAnEarlierOneAfterABlankAndStopsAtTheLimit)
{
    // A mark at column 18 starts right there; any later one first leaves a blank. So "follow"
    // placed at 23 stands in columns 24 to 29 and returns 30, the column after it. The limit is
    // exclusive: 18 to 22 has room for "foll". An empty text takes no blank and returns its column
    // unchanged.
    const MarkCase cases[] = {
        {"first mark", 18, 30, "follow", "follow        ", 24},
        {"after another", 23, 30, "follow", "      follow  ", 30},
        {"cut at the limit", 18, 22, "follow", "foll          ", 22},
        {"empty text", 18, 30, "", "              ", 18},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = blankLine(StatusLineLength);
        EXPECT_EQ(placeStatusMark(line.data(), c.column, c.limit, c.text), c.next);
        EXPECT_EQ(line.substr(18, 14), c.expected);
    }
}

TEST_F(StatusMarksTest, EveryMarkShowsInTheNormalWindowAndTheSearchLineMovesAside)
{
    viewer().document.encoding = TextEncoding::Utf8;
    viewer().follow.on = true;
    viewer().search.anyCase = true;
    char line[StatusLineLength + 1];
    statusLine(100, 100, line);
    // 18 + "UTF-8 follow any case" (21 columns): the marks end before column 39.
    EXPECT_EQ(std::string(line).substr(StatusMarkColumn, 22), "UTF-8 follow any case ");
    const StatusLayout layout = currentStatusLayout();
    EXPECT_FALSE(layout.searchCentred) << "the centred line would start at column 30";
    // Column 39 stays blank between the marks and the search line.
    EXPECT_EQ(layout.searchColumn, 40);
}

TEST_F(StatusMarksTest, TheStatusLineShowsFollowOnlyWhileItIsOn)
{
    char line[StatusLineLength + 1];
    statusLine(100, 100, line);
    EXPECT_EQ(std::string(line).substr(StatusMarkColumn, 6), "      ");
    viewer().follow.on = true;
    statusLine(100, 100, line);
    EXPECT_EQ(std::string(line).substr(StatusMarkColumn, 7), "follow ");
    EXPECT_EQ(std::string(line).substr(0, 11), " 100% 100% ") << "the percentages stay";
}

// The regex mark names the fault and the character (from 1) where the text goes wrong.
TEST_F(StatusMarksTest, TheRegexMarkSaysWhereTheTextGoesWrong)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // The position is that of the construct at fault, not of the text's end: the open parenthesis
    // of "a(b" is character 2, the range in "[z-a]" starts at 2, and a bad \x is reported at its
    // backslash. An empty text is no fault.
    const Case cases[] = {
        {"ERR(OR)?|fail[a-z]+", "regex"},   {"", "regex"},
        {"a(b", "regex: missing ) at 2"},   {"ab)", "regex: unmatched ) at 3"},
        {"[z-a]", "regex: bad range at 2"}, {"*a", "regex: nothing to repeat at 1"},
        {"\\x4", "regex: bad \\x at 1"},    {"(?=a)", "regex: unsupported (? at 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // strncpy fills the rest with zeros, so nothing of a longer text from the case before
        // remains.
        std::strncpy(viewer().search.searchText, c.text, SearchCapacity - 1);
        viewer().search.regex = true;
        char line[StatusLineLength + 1];
        statusLine(100, 100, line);
        // The one extra character must be a blank, which catches a mark that runs on after the
        // expected text.
        EXPECT_EQ(std::string(line).substr(StatusMarkColumn, std::strlen(c.expected) + 1),
                  std::string(c.expected) + " ");
    }
}

TEST_F(StatusMarksTest, UTF8ComesFirstThenFollowAfterABlank)
{
    viewer().document.encoding = TextEncoding::Utf8;
    viewer().follow.on = true;
    char line[StatusLineLength + 1];
    statusLine(100, 100, line);
    EXPECT_EQ(std::string(line).substr(StatusMarkColumn, 13), "UTF-8 follow ");
}

} // namespace
