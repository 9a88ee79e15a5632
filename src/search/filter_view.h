// The filter view's keys and moves: F4 shows only the rows that match the search text, Shift+F4
// only those that do not, the same key again shows every row from where the filtered page
// stood. Every vertical move of the page comes here, and goes to the filter while a view is
// on, or to the normal page's move otherwise.
#pragma once

#include "state/viewer_state.h"

// Whether a filtered view shows.
bool filterShown();

// F4 key-down (Shift: the opposite view): switches the view on, to the other view, or off.
// Off keeps the place: the normal page starts at the cursor row, or at the first filtered row.
// A held key's repeats do nothing.
void onFilterKeyDown();
void onFilterKeyUp();

// The moves of the page, by filtered rows while a view is on.
void viewLineDown();
void viewLineUp();
void viewPageDown();
void viewPageUp();
void viewGoToStart();
void viewGoToEnd();

// Steps the filtered page by rows: down for a positive count, up for a negative one (the
// wheel, by its lines a notch).
void filterStepRows(int32_t rows);

// Gathers the filtered page again from its first row when the search text, its mode (F6) or
// its syntax (F7) has changed since it was gathered (the table of seen pages is forgotten).
void refilterWhenSearchChanged();

// While a view is on, gathers the filtered page again from its first row (the page's height
// changed).
void refillFilteredPage();

// While a view is on and pageStart is not where the filter put it (a move of the normal
// page's, such as Ctrl+G's jump), gathers the filtered page from there.
void followOuterPageMove();

// Forgets what the filter knows of the shown file and, while a view is on, gathers the page
// from pageStart: after an opening, a drop, F1 or a reopening of a truncated log.
void restartFilter();

// Follow: new bytes at the end; a page that showed the last filtered rows takes the new ones.
void filterTakeGrowth();

// The status bar's mark of the view, empty while off.
const char* filterMark();
