// The filter's driver: one read of the shared buffer per step, each seeking first (the page
// loader shares the file handle), steps grouped into slices bounded by time and reads. A
// forward goal scans from afterLast; an upward one reads the block that ends at the page's
// first row, starts at the first line start inside it and keeps the last rows it finds.
// Touches FilterState and, through a reload, the page.
#include "search/filter_running.h"

#include <algorithm>
#include <cstring>

#include "search/filter_scan.h"
#include "search/filter_skip.h"
#include "state/utf16_decoding.h"
#include "search/find_progress.h"
#include "search/find_scan.h"
#include "search/matcher.h"
#include "search/matching.h"
#include "search/scan_blocks.h"
#include "search/slice_clock.h"
#include "state/redraw.h"

const char NoMoreBelowNote[] = "no more rows match below";
const char NoMoreAboveNote[] = "no more rows match above";

namespace
{

constexpr int32_t FirstReadBytes = 8 << 10;
constexpr int32_t RuntimeBlockBytes = 4 << 10; // the C runtime's buffer, on both platforms

enum class Step { Going, Done, AtEnd, AtStart };

int32_t pageRows()
{
    return std::clamp(viewer().layout.rowCount, 1, FilterRowsMost);
}

FilterRule ruleTo(FileOffset fileEnd)
{
    const FilterState& f = viewer().filter;
    return FilterRule{.matcher = &searchMatcher(),
                      .rowBytes = f.rowBytes,
                      .fileEnd = fileEnd,
                      .keepMatching = f.view != FilterView::Opposite,
                      .keepAll = searchLength() == 0,
                      .anchor = f.anchor,
                      .partner = f.partner,
                      .scratch = &viewer().search.scratch,
                      .encoding = viewer().document.encoding};
}

// The bytes of one read: room for two line reads, at most the buffer; a goal's first read
// is small, so that a page of near rows shows after little reading, and each read doubles.
// The block is the read less the byte after it.
FileOffset readSize()
{
    const FilterState& f = viewer().filter;
    const int32_t asked = f.readBytes > 0 ? f.readBytes : f.readNow;
    // Two rows' reads in the shown file's encoding, and room for the byte after the block.
    const int32_t least = 2 * filterRowReach(ruleTo(f.fileEnd));
    return static_cast<FileOffset>(std::clamp(asked - 1, least, FilterBufferBytes - 1));
}

// Reads wanted bytes at start into the buffer, with the byte after them, readShort telling
// whether fewer bytes came (the file shrank); the first read picks the literal bytes to look
// for from the file's own bytes.
FindBlock readBytesAt(FileOffset start, size_t wanted)
{
    FilterState& f = viewer().filter;
    const FindBlock block =
        readScanBlock(start, wanted, f.fileEnd, BlockBuffer{f.buffer, FilterBufferBytes});
    f.readNow = std::min(f.readNow * 2, FilterBufferBytes);
    f.readShort = block.length < wanted;
    chooseFindTextOnce(searchMatcher(), block, f.anchor, f.partner, f.anchorChosen);
    return block;
}

// Reads start..end, at most readSize bytes.
FindBlock readBlock(FileOffset start, FileOffset end)
{
    return readBytesAt(start, static_cast<size_t>(std::min(end - start, readSize())));
}

// Reads the rows from `from` on: readSize bytes after it, in a read that starts and ends
// (the byte after the block included) at multiples of the runtime's 4 KiB buffer, so that it
// reads whole blocks straight into ours, with no seek or read of a part block; the block
// starts up to 4 KiB before `from`. A test's small reads (readBytes) are taken as they come,
// so that block edges fall everywhere. A file that shrank below `from` gives no bytes.
FindBlock readRowsFrom(FileOffset from)
{
    const FilterState& f = viewer().filter;
    if (f.readBytes > 0)
        return readBlock(from, f.fileEnd);
    constexpr FileOffset Align = RuntimeBlockBytes;
    const FileOffset first = from - from % Align;
    const FileOffset ends = (from - first + readSize() + 1 + Align - 1) / Align * Align;
    const FileOffset total = std::min(ends, static_cast<FileOffset>(FilterBufferBytes));
    const FindBlock block =
        readBytesAt(first, static_cast<size_t>(std::min(f.fileEnd - first, total - 1)));
    if (block.start + block.length >= from)
        return block;
    return FindBlock{block.bytes, from, 0, NoByte};
}

void showPageChange()
{
    ViewerState& s = viewer();
    if (s.filter.rowsFound > 0)
        s.page.pageStart = s.filter.rowStarts[0];
    s.filter.pageShown = s.page.pageStart;
    s.page.loadMode = LoadMode::Reload;
    requestRedraw();
}

// Rows found below the page: they fill it first, then each steps it down by one.
void takeRowsBelow(const FileOffset* rows, int32_t count)
{
    FilterState& f = viewer().filter;
    const int32_t most = pageRows();
    for (int32_t k = 0; k < count; ++k) {
        if (f.rowsFound < most) {
            f.rowStarts[f.rowsFound++] = rows[k];
            continue;
        }
        std::memmove(f.rowStarts, f.rowStarts + 1, sizeof(FileOffset) * (most - 1));
        f.rowStarts[most - 1] = rows[k];
        f.startReached = false;
        --f.wanted;
    }
}

// Rows found above the page, in file order: they go before its first row, and the rows pushed
// past its last one leave it (the scan below starts again at the first of them).
void takeRowsAbove(const FileOffset* rows, int32_t count)
{
    FilterState& f = viewer().filter;
    const int32_t most = pageRows();
    const int32_t kept = std::min(f.rowsFound, most - count);
    if (kept < f.rowsFound) {
        f.afterLast = f.rowStarts[kept];
        f.endReached = false;
    }
    std::memmove(f.rowStarts + count, f.rowStarts, sizeof(FileOffset) * kept);
    std::memcpy(f.rowStarts, rows, sizeof(FileOffset) * count);
    f.rowsFound = kept + count;
}

// Rows the forward scan may take now: to fill the page, then the steps still wanted.
int32_t roomBelow()
{
    const FilterState& f = viewer().filter;
    if (f.rowsFound < pageRows())
        return pageRows() - f.rowsFound;
    return f.goal == FilterGoal::Down ? std::min(f.wanted, pageRows()) : 0;
}

Step forwardStep(int64_t sliceEnd)
{
    FilterState& f = viewer().filter;
    if (roomBelow() == 0)
        return Step::Done;
    if (filterSkipUsable() && skipFilterScan(sliceEnd) == FilterSkipStep::Waiting)
        return Step::Going;
    if (f.scanAt >= f.fileEnd)
        return Step::AtEnd;
    const FindBlock block = readRowsFrom(f.scanAt);
    const FileOffset blockEnd = block.start + block.length;
    const bool shortRead = f.readShort;
    // A read that stops short of the measured end meets the file's end (it shrank).
    const FileOffset fileEnd = shortRead ? blockEnd : f.fileEnd;
    if (block.length == 0)
        return Step::AtEnd;
    if (f.originNeeded) {
        FileOffset origin = 0;
        if (!lineOriginFrom(block, f.scanAt, viewer().document.encoding, origin)) {
            f.scanAt = f.afterLast = blockEnd;
            return blockEnd >= fileEnd ? Step::AtEnd : Step::Going;
        }
        f.scanAt = f.afterLast = origin;
        f.originNeeded = false;
    }
    const FilterScan scan =
        scanFilterRows(ruleTo(fileEnd), block, f.scanAt, fileEnd, f.regionRows, roomBelow());
    takeRowsBelow(f.regionRows, scan.kept);
    f.scanAt = f.afterLast = scan.next;
    if (scan.kept > 0)
        showPageChange();
    if (roomBelow() == 0)
        return Step::Done;
    return scan.finished ? Step::AtEnd : Step::Going;
}

// Keeps the last `wanted` of the kept rows of the region in regionRows, as a ring.
void keepInRing(const FileOffset* rows, int32_t count)
{
    FilterState& f = viewer().filter;
    for (int32_t k = 0; k < count; ++k)
        f.regionRows[f.regionSeen++ % f.wanted] = rows[k];
}

void startRegion(FileOffset from)
{
    FilterState& f = viewer().filter;
    f.upPhase = FilterUpPhase::Region;
    f.regionFrom = f.regionAt = from;
    f.regionSeen = 0;
}

// A line start about one read before the page: the first after the read's start (not the
// page's own), else the search goes further back.
Step seekStep()
{
    FilterState& f = viewer().filter;
    const FileOffset below = f.scanAt;
    if (below == 0)
        return Step::AtStart;
    const FileOffset start = below > readSize() ? below - readSize() : 0;
    if (start == 0) {
        startRegion(0);
        return Step::Going;
    }
    const FindBlock block = readBlock(start, below - 1);
    FileOffset origin = 0;
    if (block.length == below - 1 - start &&
        lineOriginFrom(block, start + 1, viewer().document.encoding, origin))
        startRegion(origin);
    else {
        f.upPhase = FilterUpPhase::BackSeek;
        f.seekFrom = start;
    }
    return Step::Going;
}

// Further back in a long line: the byte after the last line feed before seekFrom.
Step backSeekStep()
{
    FilterState& f = viewer().filter;
    const FileOffset end = f.seekFrom;
    const FileOffset start = end > readSize() ? end - readSize() : 0;
    const FindBlock block = readBlock(start, end);
    if (block.length < end - start)
        return Step::AtStart;
    // In a UTF-16 file the line feed is a code unit.
    const TextEncoding encoding = viewer().document.encoding;
    const size_t unit = isUtf16(encoding) ? 2 : 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.bytes);
    for (size_t k = block.length / unit * unit; k >= unit; k -= unit) {
        const bool feed = unit == 2
                              ? utf16Unit(bytes + k - 2, encoding == TextEncoding::Utf16Be) == '\n'
                              : bytes[k - 1] == '\n';
        if (feed) {
            startRegion(start + k);
            return Step::Going;
        }
    }
    if (start == 0)
        startRegion(0);
    else
        f.seekFrom = start;
    return Step::Going;
}

// Rows found in a whole region go before the page; the next region ends at its start.
Step endRegion()
{
    FilterState& f = viewer().filter;
    const int32_t count = std::min(f.regionSeen, f.wanted);
    FileOffset ordered[FilterRowsMost];
    for (int32_t k = 0; k < count; ++k)
        ordered[k] = f.regionRows[(f.regionSeen - count + k) % f.wanted];
    if (count > 0) {
        takeRowsAbove(ordered, count);
        showPageChange();
    }
    f.wanted -= count;
    f.scanAt = f.regionFrom;
    f.upPhase = FilterUpPhase::Seek;
    if (f.wanted == 0)
        return Step::Done;
    return f.regionFrom == 0 ? Step::AtStart : Step::Going;
}

Step regionStep()
{
    FilterState& f = viewer().filter;
    const FileOffset below = f.scanAt;
    const FindBlock block = readRowsFrom(f.regionAt);
    const bool shortRead = f.readShort;
    if (block.length == 0)
        return Step::AtStart;
    const FilterRule rule = ruleTo(shortRead ? block.start + block.length : f.fileEnd);
    FileOffset found[FilterRowsMost];
    for (;;) {
        const FilterScan scan =
            scanFilterRows(rule, block, f.regionAt, below, found, FilterRowsMost);
        keepInRing(found, scan.kept);
        f.regionAt = scan.next;
        if (scan.finished || shortRead)
            return endRegion();
        if (scan.kept < FilterRowsMost)
            return Step::Going;
    }
}

// Between regions, the skip on the scan pool moves the bound up over chunks that keep no
// row, and gives the region of the first chunk that may.
Step upStep(int64_t sliceEnd)
{
    switch (viewer().filter.upPhase) {
    case FilterUpPhase::Seek:
        if (filterSkipUsable()) {
            FileOffset regionFrom = 0;
            switch (skipFilterUp(sliceEnd, regionFrom)) {
            case FilterSkipStep::Waiting:
                return Step::Going;
            case FilterSkipStep::Region:
                startRegion(regionFrom);
                return Step::Going;
            case FilterSkipStep::Scan:
                break;
            }
        }
        return seekStep();
    case FilterUpPhase::BackSeek:
        return backSeekStep();
    case FilterUpPhase::Region:
        return regionStep();
    }
    return Step::AtStart;
}

void stopGoal()
{
    endFilterSkip();
    FilterState& f = viewer().filter;
    f.goal = FilterGoal::Idle;
    f.progress[0] = '\0';
}

void prepareGoal(FilterGoal goal, FileOffset scanAt)
{
    endFilterSkip(); // its chunks were for the goal before
    ViewerState& s = viewer();
    FilterState& f = s.filter;
    f.goal = goal;
    f.scanAt = scanAt;
    f.fileEnd = s.document.fileSize;
    f.rowBytes = std::min(s.layout.lineLimit, RowBytes) - 1;
    f.anchorChosen = false;
    f.anchor = -1;
    f.partner = -1;
    f.readNow = FirstReadBytes;
    f.quietEnd = false;
    f.upPhase = FilterUpPhase::Seek;
    f.startTicks = ticksNow();
    f.progressFrom = scanAt;
    f.progress[0] = '\0';
    std::strcpy(f.keyText, s.search.searchText);
    f.keyAnyCase = s.search.anyCase;
    f.keyRegex = s.search.regex;
    if (s.document.file == nullptr || s.document.fileSize == 0) {
        f.goal = FilterGoal::Idle;
        f.endReached = f.startReached = true;
    }
}

// Records that the page at `first` has the page at `above` above it.
void rememberPage(FileOffset first, FileOffset above)
{
    FilterState& f = viewer().filter;
    f.seen[f.seenNext] = FilterSeenPage{first, above, pageRows()};
    f.seenNext = (f.seenNext + 1) % FilterSeenPages;
    f.seenCount = std::min(f.seenCount + 1, FilterSeenPages);
}

void report(const char* note)
{
    showStatusNote(note);
    requestRedraw();
}

// After a goal: a page that is not full goes on below, or, at the file's end, above.
void finishGoal(Step step)
{
    FilterState& f = viewer().filter;
    const bool quiet = f.quietEnd;
    if (step == Step::AtEnd) {
        f.endReached = true;
        if (f.goal == FilterGoal::Down && f.wanted > 0 && !quiet)
            report(NoMoreBelowNote);
    }
    if (step == Step::AtStart) {
        f.startReached = true;
        if (f.wanted > 0 && !quiet)
            report(NoMoreAboveNote);
    }
    if (step == Step::Done && f.goal == FilterGoal::Down && f.recordSeen)
        rememberPage(f.rowStarts[0], f.movedFrom);
    if (f.rowsFound < pageRows() && !f.endReached) {
        prepareGoal(FilterGoal::Fill, f.afterLast);
        f.quietEnd = true;
        return;
    }
    if (f.rowsFound < pageRows() && !f.startReached) {
        prepareGoal(FilterGoal::Up, f.rowsFound > 0 ? f.rowStarts[0] : f.afterLast);
        f.wanted = pageRows() - f.rowsFound;
        f.quietEnd = true;
        return;
    }
    if (f.rowsFound == 0 && f.goal != FilterGoal::Down)
        report(searchMatcher().missingCharacter ? MissingCharacterNote : NotFoundNote);
    stopGoal();
    requestRedraw();
}

void showProgress()
{
    FilterState& f = viewer().filter;
    const bool up = f.goal == FilterGoal::Up;
    const FileOffset total = up ? f.progressFrom : f.fileEnd - std::min(f.progressFrom, f.fileEnd);
    const FileOffset covered = up ? f.progressFrom - std::min(f.scanAt, f.progressFrom)
                                  : std::min(f.scanAt, f.fileEnd) - f.progressFrom;
    refreshProgress(ScanProgress{f.progress, &f.progressTicks, f.startTicks}, "filtering", covered,
                    total);
}

} // namespace

bool filterGathering()
{
    return viewer().filter.goal != FilterGoal::Idle;
}

void startFilterFill(FileOffset from, bool originNeeded)
{
    FilterState& f = viewer().filter;
    f.rowsFound = 0;
    f.afterLast = from;
    f.endReached = false;
    f.startReached = from == 0;
    f.originNeeded = originNeeded;
    f.recordSeen = false;
    prepareGoal(FilterGoal::Fill, from);
    f.wanted = 0;
    showPageChange();
    runFilterSlice();
}

void startFilterDown(int32_t rows, bool quietEnd)
{
    ViewerState& s = viewer();
    FilterState& f = s.filter;
    if (f.endReached && f.fileEnd == s.document.fileSize) {
        if (!quietEnd)
            report(NoMoreBelowNote);
        stopGoal();
        return;
    }
    f.recordSeen = rows == pageRows() && f.rowsFound == pageRows();
    f.movedFrom = f.rowsFound > 0 ? f.rowStarts[0] : 0;
    prepareGoal(FilterGoal::Down, f.afterLast);
    f.wanted = rows;
    f.quietEnd = quietEnd;
    runFilterSlice();
}

void startFilterUp(int32_t rows)
{
    FilterState& f = viewer().filter;
    const FileOffset below = f.rowsFound > 0 ? f.rowStarts[0] : f.afterLast;
    if (f.startReached || below == 0) {
        report(NoMoreAboveNote);
        stopGoal();
        return;
    }
    f.recordSeen = false;
    prepareGoal(FilterGoal::Up, below);
    f.wanted = std::clamp(rows, 1, pageRows());
    runFilterSlice();
}

void runFilterSlice()
{
    FilterState& f = viewer().filter;
    if (f.goal == FilterGoal::Idle)
        return;
    const int64_t sliceEnd = sliceEndTicks();
    for (int32_t reads = 0; reads < SliceReads && ticksNow() < sliceEnd; ++reads) {
        const Step step = f.goal == FilterGoal::Up ? upStep(sliceEnd) : forwardStep(sliceEnd);
        if (step != Step::Going) {
            finishGoal(step);
            if (f.goal == FilterGoal::Idle)
                return;
        }
    }
    showProgress();
}

void endFilterGathering()
{
    if (!filterGathering())
        return;
    stopGoal();
    requestRedraw();
}

void forgetFilterPages()
{
    FilterState& f = viewer().filter;
    f.seenCount = 0;
    f.seenNext = 0;
}

bool seenPageAbove(FileOffset first, FileOffset& above)
{
    const FilterState& f = viewer().filter;
    for (int32_t k = 0; k < f.seenCount; ++k)
        if (f.seen[k].first == first && f.seen[k].rowCount == pageRows()) {
            above = f.seen[k].above;
            return true;
        }
    return false;
}
