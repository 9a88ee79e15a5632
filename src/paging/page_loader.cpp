// The page loader: reads the lines of the page at pageStart into the row store, finds where
// the row above the page begins, or walks forward from pageStart to the line that reaches
// backAnchor (the backward line search, for bytes before the page that cannot all be read).
// A "line read" is one seek and one fgets of at most lineLimit - 1 bytes; a "row" is the
// stored, sanitised bytes of one line read, up to its CR, LF or the measured end of the file;
// the next line starts after its LF, CR LF or lone CR.
// A read that gets no byte is the end of the file, wherever the measured size puts it. A
// UTF-16 file's rows are read by the row rule of utf16_rows.h instead, from offsets aligned to
// its code units, and stored in their UTF-8 form.
#include "paging/page_loader.h"

#include <algorithm>
#include <cstring>

#include "paging/page_moves.h"
#include "paging/row_columns.h"
#include "paging/utf16_rows.h"
#include "state/line_ends.h"
#include "state/utf16_decoding.h"
#include "state/viewer_state.h"

namespace
{

constexpr unsigned char Blank = 0x20;
constexpr unsigned char LastControl = 0x1F;
constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char CarriageReturn = 0x0D;
constexpr unsigned char Tab = 0x09;

struct LineRead {
    FileOffset tell; // the position reported after the read
    bool gotBytes;   // false at the real end of the file
};

// The size of one line read, kept inside the line buffers whatever lineLimit holds.
int32_t readLimit()
{
    return std::min(viewer().layout.lineLimit, RowBytes);
}

// Reads one line at pos into the zeroed lineBuffer. The seek is not checked: the reported
// position is used whatever it is.
LineRead readLine(FileOffset pos, int32_t limit)
{
    ViewerState& s = viewer();
    std::memset(s.page.lineBuffer, 0, RowBytes);
    _fseeki64(s.document.file, static_cast<long long>(pos), SEEK_SET);
    const bool gotBytes = fgets(s.page.lineBuffer, limit, s.document.file) != nullptr;
    return {static_cast<FileOffset>(_ftelli64(s.document.file)), gotBytes};
}

// The position where the line after the one read at pos starts: past the read's first line
// end (LF, CR LF or a lone CR), reading the byte after a CR that ends the read. A read cut at
// lineLimit - 1 bytes right before its line's end takes that end with it, so that no empty
// row stands for it.
FileOffset nextLineStart(FileOffset pos, const LineRead& read, int32_t limit)
{
    ViewerState& s = viewer();
    if (!read.gotBytes || read.tell <= pos || read.tell > pos + widen(limit - 1))
        return read.tell;
    const auto got = static_cast<int32_t>(read.tell - pos);
    for (int32_t k = 0; k < got; ++k) {
        const auto b = static_cast<unsigned char>(s.page.lineBuffer[k]);
        if (!endsLineText(b))
            continue;
        const int next = k + 1 < got ? static_cast<unsigned char>(s.page.lineBuffer[k + 1])
                                     : std::fgetc(s.document.file);
        return pos + widen(k) + widen(lineEndLength(b, next));
    }
    if (limit < 2 || got != limit - 1 || read.tell >= s.document.fileSize)
        return read.tell;
    const int end = std::fgetc(s.document.file);
    if (!endsLineText(end))
        return read.tell;
    return read.tell + widen(lineEndLength(end, std::fgetc(s.document.file)));
}

// Copies the line read at pos into cleanBuffer with control bytes but the tab as blanks (the
// tab keeps its place for the column rule, and the search reads it as a blank), up to and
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
        page.cleanBuffer[k] = static_cast<char>(b <= LastControl && b != Tab ? Blank : b);
        if (endsLineText(b) || pos + widen(k) >= fileSize) {
            written = k + 1;
            break;
        }
    }
    return written - 1;
}

// One row read at pos: whether any byte was there, the bytes stored in cleanBuffer and where
// the next row starts.
struct RowRead {
    bool gotBytes;
    int32_t stored;
    FileOffset next;
};

// A row of a UTF-16 file: its units and line end, cut by the UTF-16 row rule at the measured
// end of the file. A short row is decided by a first read of Utf16FirstReadBytes, which the
// runtime's stream buffer serves as it serves a byte row's line read; only a longer row reads
// a whole row's units.
constexpr int32_t Utf16FirstReadBytes = 512;

// Cuts the row at pos from the `got` bytes read into unitBuffer.
Utf16Row cutReadRow(FileOffset pos, size_t got, int32_t limit)
{
    ViewerState& s = viewer();
    PageState& page = s.page;
    const FileOffset left = pos < s.document.fileSize ? s.document.fileSize - pos : 0;
    const auto available = static_cast<int32_t>(std::min(static_cast<FileOffset>(got), left));
    std::memset(page.cleanBuffer, Blank, RowBytes);
    return cutUtf16Row(page.unitBuffer, available, s.document.encoding == TextEncoding::Utf16Be,
                       pos == 0, limit - 1, page.cleanBuffer);
}

RowRead readUtf16Row(FileOffset pos, int32_t limit)
{
    ViewerState& s = viewer();
    FILE* file = s.document.file;
    const auto whole = static_cast<size_t>(utf16RowReadBytes(limit - 1));
    const size_t first = std::min(whole, static_cast<size_t>(Utf16FirstReadBytes));
    _fseeki64(file, static_cast<long long>(pos), SEEK_SET);
    size_t got = std::fread(s.page.unitBuffer, 1, first, file);
    if (got == 0)
        return {false, 0, pos};
    Utf16Row row = cutReadRow(pos, got, limit);
    // Decided when the read reaches past the units the rule looked at (a line end's next
    // unit, or the two after a cut), or stopped at the file's end.
    if (got == first && first<whole&& static_cast<size_t>(row.length) + 4> got) {
        got += std::fread(s.page.unitBuffer + got, 1, whole - got, file);
        row = cutReadRow(pos, got, limit);
    }
    return {true, row.stored, pos + widen(row.length)};
}

// One row at pos by the shown file's encoding.
RowRead readRow(FileOffset pos, int32_t limit)
{
    if (isUtf16(viewer().document.encoding))
        return readUtf16Row(pos, limit);
    const LineRead read = readLine(pos, limit);
    const int32_t stored = read.gotBytes ? cleanLine(pos, limit) : 0;
    return {read.gotBytes, stored, nextLineStart(pos, read, limit)};
}

// Stores the cleaned line as row `row`. The widest row counts columns, which are bytes unless
// the file is UTF-8.
void storeRow(int32_t row, int32_t stored)
{
    PageState& page = viewer().page;
    page.pageBytes += stored + 2;
    if (stored > 0)
        std::memcpy(page.rowText[row], page.cleanBuffer, static_cast<size_t>(stored));
    page.rowLength[row] = stored + 2;
    const auto columns = static_cast<uint64_t>(storedColumns(page.cleanBuffer, stored));
    if (columns > page.widestRow)
        page.widestRow = columns;
}

// A read at pos got no byte: before the measured size, the file has shrunk since.
void noteEarlyEnd(FileOffset pos)
{
    if (pos < viewer().document.fileSize)
        viewer().page.endMetEarly = true;
}

// The page ends at the end of the file: the rows after the last one read hold no line.
void endPage(int32_t rowsRead)
{
    ViewerState& s = viewer();
    s.page.hitEnd = true;
    s.page.pageEnd = s.document.fileSize;
    for (int32_t row = rowsRead; row < s.layout.rowCount && row < MaxRows; ++row)
        s.page.rowLength[row] = 0;
}

// Reads rows firstRow to rowCount - 1 from pos, ending early at the end of the file; every
// row's end is kept in rowEnd, so a page that shrinks knows where it ends.
void loadRows(int32_t limit, int32_t firstRow, FileOffset pos, bool recordOffsets)
{
    ViewerState& s = viewer();
    PageState& page = s.page;
    const int32_t rowCount = std::min(s.layout.rowCount, MaxRows);
    for (int32_t row = firstRow; row < rowCount; ++row) {
        const RowRead read = readRow(pos, limit);
        if (!read.gotBytes) {
            noteEarlyEnd(pos);
            endPage(row);
            return;
        }
        page.rowStart[row] = pos;
        const FileOffset tell = read.next;
        page.rowEnd[row] = tell;
        if (recordOffsets) {
            if (row == 0)
                page.secondRowStart = tell;
            else if (row == rowCount - 1)
                page.pageEnd = tell;
        }
        storeRow(row, read.stored);
        if (tell + 1 > s.document.fileSize) {
            endPage(row + 1);
            return;
        }
        page.hitEnd = false;
        pos = tell;
    }
}

// Walks forward from pageStart one line read at a time; the first read that reaches
// backAnchor gives the new pageStart. After lineLimit + 1 reads, or at a read that gets no
// byte, it gives up, leaving pageStart.
void findPrevious(int32_t limit)
{
    ViewerState& s = viewer();
    PageState& page = s.page;
    const FileOffset fileSize = s.document.fileSize;
    FileOffset pos = alignedOffset(page.pageStart, s.document.encoding);
    for (int32_t linesRead = 1;; ++linesRead) {
        const bool guardLine = linesRead > limit;
        const RowRead read = readRow(pos, limit);
        FileOffset next = read.next + 1;
        // A read near the recorded end that made no progress counts as reaching it.
        if (pos + widen(limit) >= fileSize && next - pos < 2)
            next = fileSize;
        const FileOffset candidate = next - 1;
        if (candidate >= page.backAnchor) {
            page.pageStart = pos;
            return;
        }
        if (!read.gotBytes)
            noteEarlyEnd(pos);
        if (guardLine || !read.gotBytes)
            return;
        pos = candidate;
    }
}

// The bytes of the file from `from` up to pageStart, as one read of at most lineLimit + 1
// bytes: the first byte on its own, the rest in lineBuffer; and the byte at pageStart, which
// tells whether a CR right before the page is a lone one.
struct BytesBefore {
    FileOffset from;
    FileOffset pageStart;
    int first;
    int atPage;
};

// The byte at a file offset inside what readBytesBefore read: the first one and the one at
// pageStart kept aside, the rest in the line buffer.
int byteAt(const BytesBefore& bytes, FileOffset offset)
{
    if (offset == bytes.pageStart)
        return bytes.atPage;
    if (offset == bytes.from)
        return bytes.first;
    return static_cast<unsigned char>(viewer().page.lineBuffer[offset - bytes.from - 1]);
}

bool readBytesBefore(FileOffset pageStart, FileOffset count, BytesBefore& bytes)
{
    FILE* file = viewer().document.file;
    bytes.from = pageStart - count;
    bytes.pageStart = pageStart;
    _fseeki64(file, static_cast<long long>(bytes.from), SEEK_SET);
    bytes.first = std::fgetc(file);
    const auto rest = static_cast<size_t>(count - 1);
    if (bytes.first == EOF || std::fread(viewer().page.lineBuffer, 1, rest, file) != rest)
        return false;
    bytes.atPage = std::fgetc(file);
    return true;
}

// The row above a UTF-16 page from one read of `count` bytes before it and the unit at it;
// false when they cannot all be read. Sets `decided` unless the read held neither the line's
// start nor a row's worth of its characters, when only more bytes before it can tell.
bool rowAboveFrom(FileOffset pageStart, FileOffset count, int32_t limit, FileOffset& rowStart,
                  bool& decided)
{
    ViewerState& s = viewer();
    const FileOffset from = pageStart - count;
    _fseeki64(s.document.file, static_cast<long long>(from), SEEK_SET);
    const size_t wanted = static_cast<size_t>(count) + 2;
    const size_t got = std::fread(s.page.unitBuffer, 1, wanted, s.document.file);
    if (got < static_cast<size_t>(count))
        return false;
    const unsigned char* units = s.page.unitBuffer;
    const bool bigEndian = s.document.encoding == TextEncoding::Utf16Be;
    const int atPage = got == wanted ? utf16Unit(units + count, bigEndian) : NoByte;
    const FileOffset back = widen(
        utf16RowAbove(units, static_cast<int32_t>(count), atPage, from == 0, bigEndian, limit - 1));
    rowStart = pageStart - back;
    decided = back < count || from == 0;
    return true;
}

// rowAboveStart in a UTF-16 file: a first read of Utf16FirstReadBytes before the page, which
// the stream buffer serves, and a read of a whole row's units when the row reaches further.
bool utf16RowAboveStart(FileOffset pageStart, int32_t limit, FileOffset& rowStart)
{
    const FileOffset whole = std::min(pageStart, widen(utf16BytesBeforeRow(limit - 1)));
    const FileOffset first = std::min(whole, widen(Utf16FirstReadBytes));
    bool decided = false;
    if (!rowAboveFrom(pageStart, first, limit, rowStart, decided))
        return false;
    return decided || rowAboveFrom(pageStart, whole, limit, rowStart, decided);
}

// The filtered page: the rows at the filter's row starts, each read as any row is, so a
// filtered row shows and exports exactly as on the normal page.
void loadFilteredRows(int32_t limit)
{
    ViewerState& s = viewer();
    PageState& page = s.page;
    const FilterState& filter = s.filter;
    const int32_t rowCount = std::min(s.layout.rowCount, MaxRows);
    page.hitEnd = filter.endReached;
    page.pageEnd = filter.afterLast;
    for (int32_t row = 0; row < rowCount; ++row) {
        if (row >= filter.rowsFound) {
            page.rowLength[row] = 0;
            continue;
        }
        const FileOffset pos = filter.rowStarts[row];
        const RowRead read = readRow(pos, limit);
        page.rowStart[row] = pos;
        page.rowEnd[row] = read.next;
        storeRow(row, read.stored);
        if (!read.gotBytes)
            page.rowLength[row] = 0;
    }
}

} // namespace

void loadPage()
{
    ViewerState& s = viewer();
    if (s.document.file == nullptr || s.document.fileSize == 0)
        return;
    s.page.pageStart = alignedOffset(s.page.pageStart, s.document.encoding);
    s.page.widestRow = widen(s.layout.columnCount);
    s.page.pageBytes = 0;
    if (s.layout.rowCount <= 0)
        return;
    if (s.filter.view != FilterView::Off)
        loadFilteredRows(readLimit());
    else if (s.page.loadMode == LoadMode::FindPrevious)
        findPrevious(readLimit());
    else
        loadRows(readLimit(), 0, s.page.pageStart,
                 s.page.loadMode == LoadMode::Initial || s.page.loadMode == LoadMode::Reload);
}

void loadRowsFrom(int32_t firstRow)
{
    ViewerState& s = viewer();
    PageState& page = s.page;
    for (int32_t row = firstRow; row < s.layout.rowCount && row < MaxRows; ++row)
        page.rowLength[row] = 0;
    if (s.document.file == nullptr || s.document.fileSize == 0 || page.hitEnd || firstRow <= 0 ||
        firstRow > MaxRows)
        return;
    loadRows(readLimit(), firstRow, page.rowEnd[firstRow - 1], true);
}

void endPageAt(int32_t rowCount)
{
    PageState& page = viewer().page;
    if (rowCount <= 0 || rowCount > MaxRows || page.rowLength[rowCount - 1] == 0)
        return;
    page.pageBytes = 0;
    for (int32_t row = 0; row < rowCount; ++row)
        page.pageBytes += page.rowLength[row];
    const FileOffset fileSize = viewer().document.fileSize;
    page.hitEnd = page.rowEnd[rowCount - 1] + 1 > fileSize;
    page.pageEnd = page.hitEnd ? fileSize : page.rowEnd[rowCount - 1];
}

void loadPageUnlessCurrent()
{
    PageState& page = viewer().page;
    if (page.loadMode != LoadMode::Current) {
        loadPage();
        page.loadMode = LoadMode::Current;
    }
    if (page.endMetEarly)
        showRealEnd();
}

bool rowAboveStart(FileOffset& rowStart)
{
    ViewerState& s = viewer();
    const FileOffset pageStart = alignedOffset(s.page.pageStart, s.document.encoding);
    const int32_t limit = readLimit();
    if (s.document.file == nullptr || pageStart == 0 || limit < 2)
        return false;
    if (isUtf16(s.document.encoding))
        return utf16RowAboveStart(pageStart, limit, rowStart);
    const FileOffset rowBytes = widen(limit - 1);
    BytesBefore bytes{};
    if (!readBytesBefore(pageStart, std::min(pageStart, rowBytes + 2), bytes))
        return false;
    // The text of the line above ends before its LF, CR LF or lone CR.
    FileOffset textEnd = pageStart;
    if (startsLine(byteAt(bytes, textEnd - 1), byteAt(bytes, textEnd))) {
        --textEnd;
        if (byteAt(bytes, textEnd) == LineFeed && textEnd > bytes.from &&
            byteAt(bytes, textEnd - 1) == CarriageReturn)
            --textEnd;
    }
    FileOffset lineStart = textEnd;
    while (lineStart > bytes.from &&
           !startsLine(byteAt(bytes, lineStart - 1), byteAt(bytes, lineStart)))
        --lineStart;
    const bool startSeen = lineStart > bytes.from || bytes.from == 0;
    rowStart = startSeen && textEnd - lineStart <= rowBytes ? lineStart : textEnd - rowBytes;
    return true;
}

void clearShownRows()
{
    ViewerState& s = viewer();
    for (int32_t row = 0; row < s.layout.rowCount && row < MaxRows; ++row) {
        std::memset(s.page.rowText[row], 0, RowBytes);
        s.page.rowLength[row] = 0;
    }
}
