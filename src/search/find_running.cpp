// The find's driver: one fixed buffer, one read per step, each read seeking first (the page
// loader shares the file handle), steps grouped into slices bounded by time and by reads.
// Touches FindState, and the page only through the landing. A UTF-16 file's rows are walked
// one by one with the filter's row rule (filter_scan.h), decoded and asked of the matcher.
#include "search/find_running.h"

#include <algorithm>

#include "search/find_chunked.h"
#include "search/find_landing.h"
#include "search/find_progress.h"
#include "paging/utf16_rows.h"
#include "search/filter_scan.h"
#include "search/find_scan.h"
#include "search/matcher.h"
#include "search/matching.h"
#include "search/scan_blocks.h"
#include "search/utf16_needle.h"
#include "search/utf16_row_walk.h"
#include "search/slice_clock.h"
#include "state/redraw.h"
#include "state/ticks.h"
#include "state/utf16_decoding.h"

namespace
{

constexpr const char* StoppedNote = "find stopped";

constexpr size_t AnchorSampleBytes = size_t{64}
                                     << 10; // the bytes the needle's anchor is picked from

enum class Step { Going, Found, Done };

FindText findText()
{
    FindState& find = viewer().find;
    return FindText{&find.matcher, find.anchor, find.partner, &find.scratch};
}

RowRule rowRule()
{
    const FindState& find = viewer().find;
    return RowRule{find.rowBytes, find.fileEnd};
}

// The bytes of one read: room for the look-back of a row and two matches (in a UTF-16 file
// for two rows' reads), at most the buffer less the byte after the block; in a UTF-16 file
// whole code units and the unit after them, so a read that starts on a unit ends on one.
FileOffset readSize()
{
    const FindState& find = viewer().find;
    if (isUtf16(find.encoding))
        return static_cast<FileOffset>(
            std::clamp(find.readBytes, 2 * utf16RowReadBytes(find.rowBytes), FindBufferBytes - 2) /
            2 * 2);
    const int32_t least = find.rowBytes + 2 * std::max(MatchBytesMost, find.matcher.longestMatch);
    return static_cast<FileOffset>(std::clamp(find.readBytes, least, FindBufferBytes - 1));
}

// Reads start..end (at most readSize bytes) into the buffer; the block holds what arrived,
// with the byte after it.
// The first read also picks the byte to look for from the file's own bytes.
FindBlock readBlock(FileOffset start, FileOffset end)
{
    ViewerState& s = viewer();
    FindState& find = s.find;
    const auto wanted = static_cast<size_t>(std::min(end - start, readSize()));
    const FindBlock block = readScanBlock(start, wanted, find.fileEnd, scanBuffer());
    // Fewer bytes than the measured size holds: the file shrank, and the paint that follows
    // shows its real end.
    if (block.length < wanted)
        s.page.endMetEarly = true;
    chooseFindTextOnce(find.matcher, block, find.anchor, find.partner, find.anchorChosen);
    return block;
}

FindStep forwardStep(ScanResult& result)
{
    FindState& find = viewer().find;
    ForwardCursor& cursor = find.forward;
    const auto back = static_cast<FileOffset>(find.rowBytes);
    const FileOffset start = cursor.next > back ? cursor.next - back : 0;
    if (start >= find.fileEnd)
        return FindStep::Done;
    const FindBlock block = readBlock(start, find.fileEnd);
    const FileOffset blockEnd = block.start + block.length;
    result = scanForward(findText(), block, rowRule(), cursor);
    if (result.outcome == ScanOutcome::Found)
        return FindStep::Found;
    // The end of the file, or a read that stopped short of it (the file shrank).
    const bool shortRead = block.length < std::min(find.fileEnd - start, readSize());
    return blockEnd >= find.fileEnd || shortRead ? FindStep::Done : FindStep::Going;
}

FindStep backwardOriginStep()
{
    FindState& find = viewer().find;
    BackwardCursor& cursor = find.backward;
    const FileOffset end = cursor.seekFrom;
    const FileOffset start = end > readSize() ? end - readSize() : 0;
    const FindBlock block = readBlock(start, end);
    if (block.length < end - start)
        return FindStep::Done;
    if (seekOrigin(block, cursor))
        find.phase = FindPhase::Backward;
    return FindStep::Going;
}

FindStep backwardStep(ScanResult& result)
{
    FindState& find = viewer().find;
    if (find.phase == FindPhase::BackwardOrigin)
        return backwardOriginStep();
    BackwardCursor& cursor = find.backward;
    if (cursor.below == 0)
        return FindStep::Done;
    const FileOffset end = std::min(
        cursor.below - 1 + static_cast<FileOffset>(find.matcher.longestMatch), find.fileEnd);
    const FileOffset start = end > readSize() ? end - readSize() : 0;
    const FindBlock block = readBlock(start, end);
    if (block.length == 0)
        return FindStep::Done;
    result = scanBackward(findText(), block, rowRule(), cursor);
    if (result.outcome == ScanOutcome::Found)
        return FindStep::Found;
    if (result.outcome == ScanOutcome::NeedOrigin)
        find.phase = FindPhase::BackwardOrigin;
    return cursor.below == 0 ? FindStep::Done : FindStep::Going;
}

// The rows of a UTF-16 file as the loader reads them, each asked whether it matches.
FilterRule utf16Rule(FileOffset fileEnd)
{
    FindState& find = viewer().find;
    return FilterRule{.matcher = &find.matcher,
                      .rowBytes = find.rowBytes,
                      .fileEnd = fileEnd,
                      .keepMatching = true,
                      .keepAll = false,
                      .anchor = -1,
                      .partner = -1,
                      .scratch = &find.scratch,
                      .encoding = viewer().document.encoding};
}

// Forward in a UTF-16 file: the first matching row from cursor.next (a row start) on, the
// find's own first row left out, by the walk of utf16_row_walk.h over one read.
Step utf16ForwardStep(ScanResult& result)
{
    FindState& find = viewer().find;
    ForwardCursor& cursor = find.forward;
    if (cursor.next >= find.fileEnd)
        return Step::Done;
    const FindBlock block = readBlock(cursor.next, find.fileEnd);
    const bool shortRead = block.length < std::min(find.fileEnd - cursor.next, readSize());
    const FileOffset fileEnd = shortRead ? block.start + block.length : find.fileEnd;
    const Utf16Walk walk = walkUtf16Rows(utf16Rule(fileEnd), find.utf16Needle, block, cursor.next,
                                         fileEnd, cursor.firstRow, false);
    if (walk.found) {
        result = ScanResult{ScanOutcome::Found, walk.row, walk.row};
        return Step::Found;
    }
    cursor.next = walk.next;
    return walk.finished || shortRead ? Step::Done : Step::Going;
}

// Backward in a UTF-16 file, one read a step: the rows before cursor.below are walked from a
// line start (the first after a line feed in the read before below, or further back for a
// line longer than a read) up to below, the last matching one a hit; without one, below
// moves up to that line start.
Step utf16BackwardStep(ScanResult& result)
{
    FindState& find = viewer().find;
    BackwardCursor& cursor = find.backward;
    const TextEncoding encoding = viewer().document.encoding;
    const auto rowReach = static_cast<FileOffset>(utf16RowReadBytes(find.rowBytes));
    if (!cursor.originKnown) {
        const FileOffset end =
            find.phase == FindPhase::BackwardOrigin ? cursor.seekFrom : cursor.below;
        if (end == 0 && find.phase != FindPhase::BackwardOrigin)
            return Step::Done;
        const FileOffset start = end > readSize() ? alignedOffset(end - readSize(), encoding) : 0;
        const FindBlock block = readBlock(start, end);
        if (block.length < end - start)
            return Step::Done;
        FileOffset origin = 0;
        const bool found = find.phase == FindPhase::BackwardOrigin
                               ? lastLineFeedStart(block, start, end, encoding, origin)
                               : lineOriginFrom(block, start + 1, encoding, origin) && origin < end;
        if (!found && start > 0) {
            find.phase = FindPhase::BackwardOrigin;
            cursor.seekFrom = start;
            return Step::Going;
        }
        find.phase = FindPhase::Backward;
        cursor.origin = found ? origin : 0;
        cursor.walkAt = cursor.origin;
        cursor.originKnown = true;
        cursor.hitKnown = false;
        return Step::Going;
    }
    const FileOffset end = std::min(cursor.below + rowReach, find.fileEnd);
    const FindBlock block = readBlock(cursor.walkAt, end);
    if (block.length == 0)
        return Step::Done;
    // A read that stops short of what it asked for meets the file's end (it shrank).
    const bool shortRead = block.length < std::min(end - cursor.walkAt, readSize());
    const FilterRule rule = utf16Rule(shortRead ? block.start + block.length : find.fileEnd);
    FileOffset kept[FilterRowsMost];
    const FilterScan scan =
        scanFilterRows(rule, block, cursor.walkAt, cursor.below, kept, FilterRowsMost);
    if (scan.kept > 0) {
        cursor.hitKnown = true;
        cursor.lastHit = kept[scan.kept - 1];
    }
    cursor.walkAt = scan.next;
    if (!scan.finished)
        return Step::Going;
    if (cursor.hitKnown) {
        result = ScanResult{ScanOutcome::Found, cursor.lastHit, cursor.lastHit};
        return Step::Found;
    }
    cursor.below = cursor.origin;
    cursor.originKnown = false;
    return cursor.below == 0 ? Step::Done : Step::Going;
}

// Bytes of the range the scan has passed, and the range's size.
FileOffset coveredBytes()
{
    const FindState& find = viewer().find;
    if (find.direction == FindDirection::Forward)
        return std::min(find.forward.next, find.fileEnd) - find.startOffset;
    return find.startOffset - std::min(find.backward.below, find.startOffset);
}

FileOffset rangeBytes()
{
    const FindState& find = viewer().find;
    if (find.direction == FindDirection::Forward)
        return find.fileEnd - find.startOffset;
    return find.startOffset;
}

void showProgress()
{
    FindState& find = viewer().find;
    refreshProgress(ScanProgress{find.progress, &find.progressTicks, find.startTicks}, "finding",
                    coveredBytes(), rangeBytes());
}

void stopFind()
{
    endChunkedFind();
    FindState& find = viewer().find;
    find.phase = FindPhase::Idle;
    find.progress[0] = '\0';
}

// Says why nothing was found: a character this file's code page lacks, or no match.
void reportNotFound()
{
    showStatusNote(viewer().find.matcher.missingCharacter ? MissingCharacterNote : NotFoundNote);
    requestRedraw();
}

// Takes the search text and the row rule as they are now; later changes end the find.
void prepareFind(FindDirection direction)
{
    ViewerState& s = viewer();
    FindState& find = s.find;
    find.direction = direction;
    find.phase = direction == FindDirection::Forward ? FindPhase::Forward : FindPhase::Backward;
    find.anchor = -1;
    find.partner = -1;
    find.anchorChosen = false;
    utf16NeedleOf(find.matcher, s.document.encoding == TextEncoding::Utf16Be, find.utf16Needle);
    find.rowBytes = std::min(s.layout.lineLimit, RowBytes) - 1;
    find.readBytes = FindBufferBytes;
    find.fileEnd = s.document.fileSize;
    find.startOffset = s.page.pageStart;
    find.encoding = s.document.encoding;
    find.forward = ForwardCursor{s.page.pageStart, s.page.pageStart, s.page.pageStart};
    // A row that starts above the page may reach rowBytes - 1 bytes into it.
    const FileOffset reach = s.page.pageStart + static_cast<FileOffset>(find.rowBytes);
    // In a UTF-16 file the rows above the page are walked up to its start.
    const FileOffset below = isUtf16(s.document.encoding) ? s.page.pageStart : reach;
    find.backward = BackwardCursor{s.page.pageStart, below, false, 0, 0, 0, 0, false, 0};
    find.startTicks = ticksNow();
    find.progress[0] = '\0';
}

// One read of the find in the message loop, by the rows of the file's encoding.
FindStep singleStep(ScanResult& result)
{
    const bool forward = viewer().find.direction == FindDirection::Forward;
    if (!isUtf16(viewer().document.encoding))
        return forward ? forwardStep(result) : backwardStep(result);
    const Step step = forward ? utf16ForwardStep(result) : utf16BackwardStep(result);
    return step == Step::Found ? FindStep::Found
                               : (step == Step::Done ? FindStep::Done : FindStep::Going);
}

} // namespace

bool findRunning()
{
    return viewer().find.phase != FindPhase::Idle;
}

void startFind(FindDirection direction)
{
    ViewerState& s = viewer();
    if (searchLength() == 0) {
        showStatusNote(NothingToFindNote);
        requestRedraw();
        return;
    }
    // Chunks of the last find that are still being left read the matcher and the row rule.
    settleScan();
    s.find.matcher = searchMatcher();
    if (s.find.matcher.program.error.kind != RegexErrorKind::None)
        return; // the regex mark already says where the text goes wrong
    if (s.document.file == nullptr || s.document.fileSize == 0 || !s.find.matcher.findable) {
        reportNotFound();
        return;
    }
    prepareFind(direction);
    // The bytes to look for are picked from the bytes where the scan begins, then the chunks go
    // to the workers; without them the single scan reads on in the slices.
    const FindState& find = s.find;
    const FileOffset sampleEnd =
        direction == FindDirection::Forward
            ? std::min(find.startOffset + static_cast<FileOffset>(AnchorSampleBytes), find.fileEnd)
            : std::min(find.startOffset, find.fileEnd);
    const FileOffset sampleStart =
        direction == FindDirection::Forward
            ? find.startOffset
            : sampleEnd - std::min<FileOffset>(sampleEnd, AnchorSampleBytes);
    const FindBlock sample = readBlock(sampleStart, sampleEnd);
    if (s.find.utf16Needle.length > 0)
        chooseUtf16Anchor(s.find.utf16Needle, sample.bytes, sample.length);
    beginChunkedFind();
}

void runFindSlice()
{
    FindState& find = viewer().find;
    if (find.phase == FindPhase::Idle)
        return;
    const int64_t sliceEnd = sliceEndTicks();
    ScanResult result{ScanOutcome::Continue, 0, 0};
    FindStep step = FindStep::Going;
    if (find.chunks.running)
        step = runChunkedSlice(sliceEnd, result);
    else
        for (int32_t reads = 0;
             step == FindStep::Going && reads < SliceReads && ticksNow() < sliceEnd; ++reads)
            step = singleStep(result);
    if (step == FindStep::Found) {
        stopFind();
        landOnHit(result.rowStart, result.hit);
    } else if (step == FindStep::Done) {
        stopFind();
        reportNotFound();
    } else {
        showProgress();
    }
}

void endFind()
{
    if (!findRunning())
        return;
    stopFind();
    showStatusNote(StoppedNote);
    requestRedraw();
}
