// The find's driver: one fixed buffer, one read per step, each read seeking first (the page
// loader shares the file handle), steps grouped into slices bounded by time and by reads.
// Touches FindState, and the page only through the landing.
#include "search/find_running.h"

#include <algorithm>

#include "search/find_chunked.h"
#include "search/find_landing.h"
#include "search/find_progress.h"
#include "search/find_scan.h"
#include "search/matcher.h"
#include "search/matching.h"
#include "search/scan_blocks.h"
#include "search/slice_clock.h"
#include "state/redraw.h"
#include "state/ticks.h"

namespace
{

constexpr const char* StoppedNote = "find stopped";

// The bytes where the scan begins that the literal bytes are picked from (chooseFindTextOnce
// looks at as many), read before the chunks go to the workers.
constexpr FileOffset AnchorSampleBytes = FileOffset{64} << 10;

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

// The bytes of one read: room for the look-back of a row and two matches, at most the buffer
// less the byte after the block.
FileOffset readSize()
{
    const FindState& find = viewer().find;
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
    find.rowBytes = std::min(s.layout.lineLimit, RowBytes) - 1;
    find.readBytes = FindBufferBytes;
    find.fileEnd = s.document.fileSize;
    find.startOffset = s.page.pageStart;
    find.forward = ForwardCursor{s.page.pageStart, s.page.pageStart, s.page.pageStart};
    // A row that starts above the page may reach rowBytes - 1 bytes into it.
    const FileOffset reach = s.page.pageStart + static_cast<FileOffset>(find.rowBytes);
    find.backward = BackwardCursor{s.page.pageStart, reach, false, 0, 0, 0};
    find.startTicks = ticksNow();
    find.progress[0] = '\0';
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
    // The byte to look for is picked from the bytes where the scan begins, then the chunks go
    // to the workers; without them the single scan reads on in the slices.
    const FindState& find = s.find;
    const FileOffset sampleEnd = direction == FindDirection::Forward
                                     ? std::min(find.startOffset + AnchorSampleBytes, find.fileEnd)
                                     : std::min(find.startOffset, find.fileEnd);
    const FileOffset sampleStart =
        direction == FindDirection::Forward
            ? find.startOffset
            : sampleEnd - std::min<FileOffset>(sampleEnd, AnchorSampleBytes);
    readBlock(sampleStart, sampleEnd);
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
    if (find.chunks.running) {
        step = runChunkedSlice(sliceEnd, result);
    } else {
        for (int32_t reads = 0;
             step == FindStep::Going && reads < SliceReads && ticksNow() < sliceEnd; ++reads)
            step = find.direction == FindDirection::Forward ? forwardStep(result)
                                                            : backwardStep(result);
    }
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
