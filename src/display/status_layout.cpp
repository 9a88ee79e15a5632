// The one layout rule of the status bar. The search line keeps its old centred place while it
// fits between the marks and the status note (or the credit); a longer one stands as near that
// place as the room allows, taking the credit's place too while no note shows, and the longest
// shows the end of the text after a sign that its start is cut off.
#include "display/status_layout.h"

namespace
{

constexpr int32_t TextLeft = 4;       // pixels from the strip's edge to column 0
constexpr int32_t ColumnWidth = 10;   // pixels of one column
constexpr int32_t CreditOffset = 225; // the credit starts this far left of the right edge
constexpr int32_t SearchRightKnownSize = 122;
constexpr int32_t SearchRightUnknownSize = 66;
constexpr int32_t SizeNoteEnd = 17; // the column after the size note

int32_t columnAt(int32_t pixel)
{
    return (pixel - TextLeft) / ColumnWidth;
}

int32_t noteColumnOf(const StatusLayoutInput& in)
{
    const int32_t usual = in.columnCount / 2 + 3;
    if (in.marksEnd == 0)
        return usual;
    const int32_t afterMarks = in.marksEnd + 1 + SearchColumnsLeast;
    return usual > afterMarks ? usual : afterMarks;
}

} // namespace

StatusLayout statusLayout(const StatusLayoutInput& in)
{
    StatusLayout layout{};
    layout.noteColumn = noteColumnOf(in);
    layout.noteLimit = in.columnCount;
    layout.creditShown = !in.noteShown;
    layout.searchRight =
        in.width - (in.sizeUnknown ? SearchRightUnknownSize : SearchRightKnownSize);
    const int32_t left = in.marksEnd > 0 ? in.marksEnd + 1 : SizeNoteEnd;
    // The last column the search line may take.
    int32_t right = in.noteShown ? layout.noteColumn - 1 : columnAt(in.width - CreditOffset) - 1;
    const int32_t wanted = in.searchColumns + 1; // the bar after the text
    // Centred in its old rectangle: the columns it covers, rounded outwards.
    const int32_t centre = (TextLeft + layout.searchRight) / 2;
    const int32_t firstPixel = centre - wanted * ColumnWidth / 2;
    const int32_t lastPixel = centre + (wanted * ColumnWidth + 1) / 2;
    layout.searchShown = in.searchColumns;
    if (columnAt(firstPixel) >= left && columnAt(lastPixel - 1) <= right) {
        layout.searchCentred = true;
        layout.searchFirst = columnAt(firstPixel);
        return layout;
    }
    if (left + wanted - 1 > right && !in.noteShown) {
        layout.creditShown = false;
        right = in.columnCount - 1;
    }
    // As near its centred place as the room allows.
    const int32_t nearest =
        right - wanted + 1 < columnAt(firstPixel) ? right - wanted + 1 : columnAt(firstPixel);
    layout.searchColumn = nearest > left ? nearest : left;
    layout.searchFirst = layout.searchColumn;
    if (left + wanted - 1 > right) {
        layout.searchCut = true;
        const int32_t room = right - left + 1 - 2; // the sign and the bar
        layout.searchShown = room > 0 ? room : 0;
    }
    return layout;
}
