// The page loader: reads the lines of the page at pageStart into the row store, or walks
// forward from pageStart to the line that reaches backAnchor (the backward line search).
// A "line read" is one seek and one fgets of at most lineLimit - 1 bytes; a "row" is the
// stored, sanitised bytes of one line read, up to its CR, LF or the measured end of the file.
#include "paging/page_loader.h"

#include <algorithm>
#include <cstring>

#include "paging/row_columns.h"
#include "state/viewer_state.h"

namespace
{

constexpr unsigned char Blank = 0x20;
constexpr unsigned char LastControl = 0x1F;
constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char CarriageReturn = 0x0D;

// The size of one line read, kept inside the line buffers whatever lineLimit holds.
int32_t readLimit()
{
    return std::min(viewer().layout.lineLimit, RowBytes);
}

// Reads one line at pos into the zeroed lineBuffer; returns the position reported after it.
// Neither the seek nor the read is checked: the reported position is used whatever it is.
FileOffset readLine(FileOffset pos, int32_t limit)
{
    ViewerState& s = viewer();
    std::memset(s.page.lineBuffer, 0, RowBytes);
    _fseeki64(s.document.file, static_cast<long long>(pos), SEEK_SET);
    fgets(s.page.lineBuffer, limit, s.document.file);
    return static_cast<FileOffset>(_ftelli64(s.document.file));
}

// Copies the line read at pos into cleanBuffer with control bytes as blanks, up to and
// including its terminator (CR, LF, the first byte at or past fileSize, or the closing NUL
// of a cut read); returns the stored length, the terminator excluded.
int32_t cleanLine(FileOffset pos, int32_t limit)
{
    PageState& page = viewer().page;
    const FileOffset fileSize = viewer().document.fileSize;
    std::memset(page.cleanBuffer, Blank, RowBytes);
    int32_t written = limit;
    for (int32_t k = 0; k < limit; ++k) {
        const auto b = static_cast<unsigned char>(page.lineBuffer[k]);
        page.cleanBuffer[k] = static_cast<char>(b <= LastControl ? Blank : b);
        if (b == LineFeed || b == CarriageReturn || pos + widen(k) >= fileSize) {
            written = k + 1;
            break;
        }
    }
    return written - 1;
}

// Stores the cleaned line as row `row`; the guard line of a 256-row page has no slot. The
// widest row counts columns, which are bytes unless the file is UTF-8.
void storeRow(int32_t row, int32_t stored)
{
    PageState& page = viewer().page;
    page.pageBytes += stored + 2;
    if (row < MaxRows) {
        if (stored > 0)
            std::memcpy(page.rowText[row], page.cleanBuffer, static_cast<size_t>(stored));
        page.rowLength[row] = stored + 2;
    }
    const auto columns = static_cast<uint64_t>(storedColumns(page.cleanBuffer, stored));
    if (columns > page.widestRow)
        page.widestRow = columns;
}

// Reads rows 0 to rowCount - 1 from pageStart, ending early at the end of the file or
// after lineLimit + 1 line reads (the guard line).
void loadRows(int32_t limit)
{
    ViewerState& s = viewer();
    PageState& page = s.page;
    const int32_t rowCount = s.layout.rowCount;
    const bool recordOffsets =
        page.loadMode == LoadMode::Initial || page.loadMode == LoadMode::Reload;
    FileOffset pos = page.pageStart;
    int32_t row = 0;
    int32_t linesRead = 0;
    do {
        ++linesRead;
        if (linesRead > limit)
            row = rowCount;
        const FileOffset tell = readLine(pos, limit);
        const int32_t stored = cleanLine(pos, limit);
        if (recordOffsets) {
            if (row == 0)
                page.secondRowStart = tell;
            else if (row == rowCount - 1)
                page.pageEnd = tell;
        }
        storeRow(row, stored);
        ++row;
        if (tell + 1 > s.document.fileSize) {
            page.hitEnd = true;
            page.pageEnd = s.document.fileSize;
            return;
        }
        page.hitEnd = false;
        pos = tell;
    } while (row < rowCount);
}

// Walks forward from pageStart one line read at a time; the first read that reaches
// backAnchor gives the new pageStart. After lineLimit + 1 reads it gives up, leaving it.
void findPrevious(int32_t limit)
{
    ViewerState& s = viewer();
    PageState& page = s.page;
    const FileOffset fileSize = s.document.fileSize;
    FileOffset pos = page.pageStart;
    for (int32_t linesRead = 1;; ++linesRead) {
        const bool guardLine = linesRead > limit;
        const FileOffset tell = readLine(pos, limit);
        FileOffset next = tell + 1;
        // A read near the recorded end that made no progress counts as reaching it.
        if (pos + widen(limit) >= fileSize && next - pos < 2)
            next = fileSize;
        const FileOffset candidate = next - 1;
        if (candidate >= page.backAnchor) {
            page.pageStart = pos;
            return;
        }
        pos = candidate;
        if (guardLine)
            return;
    }
}

} // namespace

void loadPage()
{
    ViewerState& s = viewer();
    if (s.document.file == nullptr || s.document.fileSize == 0)
        return;
    s.page.widestRow = widen(s.layout.columnCount);
    s.page.pageBytes = 0;
    if (s.layout.rowCount <= 0)
        return;
    if (s.page.loadMode == LoadMode::FindPrevious)
        findPrevious(readLimit());
    else
        loadRows(readLimit());
}

void loadPageUnlessCurrent()
{
    PageState& page = viewer().page;
    if (page.loadMode == LoadMode::Current)
        return;
    loadPage();
    page.loadMode = LoadMode::Current;
}

void clearShownRows()
{
    ViewerState& s = viewer();
    for (int32_t row = 0; row < s.layout.rowCount && row < MaxRows; ++row) {
        std::memset(s.page.rowText[row], 0, RowBytes);
        s.page.rowLength[row] = 0;
    }
}
