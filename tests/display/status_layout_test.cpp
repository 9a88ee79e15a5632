// The status bar's layout in the normal 900-pixel window (89 columns) and others: where the
// search line goes as it grows, when the credit steps aside, where the note goes after the
// marks. Columns are 10 pixels from pixel 4; the credit starts at 675 in the normal window.
#include "display/status_layout.h"

#include <gtest/gtest.h>

namespace
{

struct LayoutCase {
    const char* name;
    StatusLayoutInput input;
    StatusLayout expected;
};

TEST(StatusLayout, PlacesEveryPartOfTheStatusBar)
{
    // Input: width, columns, size unknown, marks end, search columns, note shown.
    // Expected: centred, right, column, shown, cut, note column, note limit, credit shown, and
    // the search line's first column (centred: five pixels a column of it and its bar left of
    // the rectangle's centre).
    const LayoutCase cases[] = {
        {"an empty text is centred",
         {900, 89, false, 0, 0, false},
         {true, 778, 0, 0, false, 47, 89, true, 38}},
        {"15 characters beside a note, as always",
         {900, 89, false, 0, 15, true},
         {true, 778, 0, 15, false, 47, 89, false, 30}},
        {"16 characters beside a note move left",
         {900, 89, false, 0, 16, true},
         {false, 778, 30, 16, false, 47, 89, false, 30}},
        {"40 characters still centred",
         {900, 89, false, 0, 40, false},
         {true, 778, 0, 40, false, 47, 89, true, 18}},
        {"60 characters take the credit's place",
         {900, 89, false, 0, 60, false},
         {false, 778, 17, 60, false, 47, 89, false, 17}},
        {"255 characters show their last 70",
         {900, 89, false, 0, 255, false},
         {false, 778, 17, 70, true, 47, 89, false, 17}},
        {"255 characters beside a note show 28",
         {900, 89, false, 0, 255, true},
         {false, 778, 17, 28, true, 47, 89, false, 17}},
        {"three marks push the search line and the note",
         {900, 89, false, 39, 5, false},
         {false, 778, 40, 5, false, 48, 89, true, 40}},
        {"the size note widens the centred rectangle",
         {900, 89, true, 0, 15, false},
         {true, 834, 0, 15, false, 47, 89, true, 33}},
        {"maximised",
         {1920, 191, false, 0, 0, false},
         {true, 1798, 0, 0, false, 98, 191, true, 89}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StatusLayout got = statusLayout(c.input);
        EXPECT_EQ(got.searchCentred, c.expected.searchCentred);
        EXPECT_EQ(got.searchRight, c.expected.searchRight);
        if (!c.expected.searchCentred) {
            EXPECT_EQ(got.searchColumn, c.expected.searchColumn);
        }
        EXPECT_EQ(got.searchShown, c.expected.searchShown);
        EXPECT_EQ(got.searchCut, c.expected.searchCut);
        EXPECT_EQ(got.noteColumn, c.expected.noteColumn);
        EXPECT_EQ(got.noteLimit, c.expected.noteLimit);
        EXPECT_EQ(got.creditShown, c.expected.creditShown);
        EXPECT_EQ(got.searchFirst, c.expected.searchFirst);
    }
}

} // namespace
