// The whole-file export's driver: one read per step into the filter's buffer, the kept rows'
// stored bytes (control bytes as blanks, as the page stores them) gathered into a block that is
// written when the next row would not fit, so every write holds whole rows only. With the scan
// pool, its workers walk chunks of the file into areas of whole rows, written in file order.
#include "search/whole_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "search/export_chunks.h"
#include "search/export_failure.h"
#include "search/export_file.h"
#include "search/export_flash.h"
#include "search/filter_scan.h"
#include "search/find_progress.h"
#include "search/find_scan.h"
#include "search/matcher.h"
#include "search/matching.h"
#include "search/scan_blocks.h"
#include "search/slice_clock.h"
#include "state/redraw.h"
#include "state/text_encoding.h"
#include "state/ticks.h"
#include "state/viewer_state.h"

namespace
{

constexpr unsigned char LastControl = 0x1F;
constexpr unsigned char Blank = 0x20;

WholeExportState& wholeExport()
{
    return viewer().filter.wholeExport;
}

FilterRule ruleTo(FileOffset fileEnd)
{
    const WholeExportState& e = wholeExport();
    return FilterRule{.matcher = &searchMatcher(),
                      .rowBytes = e.rowBytes,
                      .fileEnd = fileEnd,
                      .keepMatching = e.keepMatching,
                      .keepAll = searchLength() == 0,
                      .anchor = e.anchor,
                      .partner = e.partner,
                      .scratch = &viewer().search.scratch,
                      .encoding = viewer().document.encoding};
}

int32_t percentDone()
{
    const WholeExportState& e = wholeExport();
    return findPercent(std::min(e.scanAt, e.fileEnd), e.fileEnd);
}

// Writes the waiting rows and flushes them, so they count as whole; 0, or the error number of
// the failed write (the disk is full).
int writeBlock()
{
    WholeExportState& e = wholeExport();
    if (e.blockLength == 0)
        return 0;
    const int error = writeExportWhole(e.out, e.block, e.blockLength, e.whole);
    if (error == 0)
        e.rowsWritten += e.rowsInBlock;
    e.blockLength = 0;
    e.rowsInBlock = 0;
    return error;
}

// Ends the export: the rest written, the file closed, and a note of how it ended, the flash
// when all went well. A failed write (failure, or one of the last block or the close) leaves
// the file cut back to its last whole block: nothing, as Enter's export says, or the header
// and the rows counted.
void endChunks();

void finish(const char* outcome, int failure)
{
    endChunks(); // no chunk of this export reads on
    ViewerState& s = viewer();
    WholeExportState& e = s.filter.wholeExport;
    const int written = failure != 0 ? failure : writeBlock();
    const int error = closeExport(e.out, e.whole, written);
    e.out = nullptr;
    e.running = false;
    e.progress[0] = '\0';
    char note[StatusNoteCapacity];
    if (error != 0 && e.rowsWritten == 0) {
        reportExportFailure(error);
    } else if (error != 0) {
        wholeExportFailureNote(note, sizeof note, e.rowsWritten, exportFailureReason(error));
        showStatusNote(note);
    } else if (outcome != nullptr) {
        wholeExportNote(note, sizeof note, outcome, e.rowsWritten, percentDone());
        showStatusNote(note);
    } else {
        const auto most = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        exportedNote(note, sizeof note, static_cast<int32_t>(std::min(e.rowsWritten, most)));
        showStatusNote(note);
        s.search.exportFlash = true;
        SetTimer(s.mainWindow, ExportFlashTimer, ExportFlashMilliseconds, nullptr);
    }
    requestRedraw();
}

// Appends one row's stored bytes and its newline; the block is written first when full.
// 0, or the error number of that write.
int addRow(const char* bytes, int32_t stored)
{
    WholeExportState& e = wholeExport();
    const auto needed = static_cast<size_t>(stored) + 1;
    if (e.blockLength + needed > ExportBlockBytes) {
        if (const int error = writeBlock(); error != 0)
            return error;
    }
    char* to = e.block + e.blockLength;
    for (int32_t k = 0; k < stored; ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        to[k] = static_cast<char>(b <= LastControl ? Blank : b);
    }
    to[stored] = '\n';
    e.blockLength += needed;
    ++e.rowsInBlock;
    return 0;
}

enum class Step { Going, Done, Failed };

// One read and its rows, those that start before `below` (a line start, or the file's end;
// the read takes the byte at `below` too, which tells the line end before it); error gets the
// error number of a failed write.
Step exportStep(FileOffset below, int& error)
{
    ViewerState& s = viewer();
    WholeExportState& e = s.filter.wholeExport;
    if (e.scanAt >= e.fileEnd)
        return Step::Done;
    // A read holds two rows at least, so that it decides one, and leaves room for the byte
    // after it.
    const int32_t asked = e.readBytes > 0 ? e.readBytes : FilterBufferBytes;
    const auto readBytes = static_cast<FileOffset>(
        std::clamp(asked, 2 * filterRowReach(ruleTo(e.fileEnd)), FilterBufferBytes - 1));
    const FileOffset readEnd = std::min(below + 1, e.fileEnd);
    const auto want = static_cast<size_t>(std::min(readEnd - e.scanAt, readBytes));
    const FindBlock block =
        readScanBlock(e.scanAt, want, e.fileEnd, BlockBuffer{s.filter.buffer, FilterBufferBytes});
    const size_t got = block.length;
    if (got == 0)
        return Step::Done;
    chooseFindTextOnce(searchMatcher(), block, e.anchor, e.partner, e.anchorChosen);
    const FileOffset fileEnd = got < want ? e.scanAt + got : e.fileEnd;
    const FilterRule rule = ruleTo(fileEnd);
    const FileOffset end = std::min(below, fileEnd);
    FileOffset rows[FilterRowsMost];
    for (;;) {
        const FilterScan scan = scanFilterRows(rule, block, e.scanAt, end, rows, FilterRowsMost);
        for (int32_t k = 0; k < scan.kept; ++k) {
            int32_t stored = 0;
            const unsigned char* text = filterRowText(rule, block, rows[k], stored);
            error = addRow(reinterpret_cast<const char*>(text), stored);
            if (error != 0)
                return Step::Failed;
        }
        e.scanAt = scan.next;
        if (scan.finished)
            return end >= fileEnd ? Step::Done : Step::Going;
        if (scan.kept < FilterRowsMost)
            return Step::Going;
    }
}

// Picks the literal bytes to look for from the file's first bytes, as the first read of the
// export's own scan does, before the workers take the file.
void chooseAnchor()
{
    ViewerState& s = viewer();
    WholeExportState& e = s.filter.wholeExport;
    const FindBlock block =
        readScanBlock(0, std::min(size_t{64} << 10, static_cast<size_t>(e.fileEnd)), e.fileEnd,
                      BlockBuffer{s.filter.buffer, FilterBufferBytes});
    chooseFindTextOnce(searchMatcher(), block, e.anchor, e.partner, e.anchorChosen);
}

// Ends the chunks' scan on the pool, when it still runs.
void endChunks()
{
    ExportChunks& c = wholeExport().chunks;
    if (c.pool.scan != 0 && scanRunning(c.pool.scan))
        cancelScan();
    c.pool.scan = 0;
    c.waiting = false;
}

// Begins the chunks' scan at scanAt with the workers' copy of the rule; false when the pool
// cannot take it.
bool beginChunks()
{
    WholeExportState& e = wholeExport();
    ExportChunks& c = e.chunks;
    // The workers of the scan before may still read this record: none may be left on it.
    cancelScan();
    settleScan();
    c.rule = PooledRowRule{.matcher = searchMatcher(),
                           .rowBytes = e.rowBytes,
                           .fileEnd = e.fileEnd,
                           .keepMatching = e.keepMatching,
                           .keepAll = searchLength() == 0,
                           .anchor = e.anchor,
                           .partner = e.partner,
                           .encoding = viewer().document.encoding};
    c.nextBytes = std::min(c.chunkBytes, ExportChunkFirstBytes);
    c.pool.from = e.scanAt;
    c.pool.posted = 0;
    c.pool.taken = 0;
    c.waiting = false;
    c.pool.scan = beginScan(viewer().document.file, runExportChunk, &c);
    return c.pool.scan != 0;
}

// Where the chunks posted so far end: the next one starts there.
FileOffset postedEnd()
{
    const ExportChunks& c = wholeExport().chunks;
    return c.pool.posted == 0 ? c.pool.from : c.ends[(c.pool.posted - 1) % ScanSlots];
}

// The end of a chunk from `start` of nextBytes, in UTF-16 on a code unit (a unit at least).
FileOffset chunkEndFrom(FileOffset start)
{
    const ExportChunks& c = wholeExport().chunks;
    const FileOffset unit = isUtf16(c.rule.encoding) ? 2 : 1;
    const FileOffset end =
        alignedOffset(start + std::max(c.nextBytes, unit) + unit - 1, c.rule.encoding);
    return std::min(end, c.rule.fileEnd);
}

// The chunks of the scan: those posted, and those that cover the rest at nextBytes each.
void countChunks()
{
    ExportChunks& c = wholeExport().chunks;
    int64_t count = c.pool.posted;
    for (FileOffset at = postedEnd(); at < c.rule.fileEnd && count < c.pool.posted + ScanSlots;
         ++count)
        at = chunkEndFrom(at);
    c.pool.count = count;
}

// Chunk k of the export's scan (k is the next one posted), with its own area; where it ends
// is kept for the chunk after it.
ExportChunkJob chunkJob(int64_t index)
{
    ExportChunks& c = wholeExport().chunks;
    const FileOffset start = postedEnd();
    const FileOffset end = chunkEndFrom(start);
    c.ends[index % ScanSlots] = end;
    return ExportChunkJob{start, end, static_cast<int32_t>(index % ExportAreas)};
}

// Appends a chunk's area of whole rows; the block is written first when it would not fit.
// 0, or the error number of that write.
int addArea(const char* bytes, uint32_t length, uint32_t rows)
{
    WholeExportState& e = wholeExport();
    if (e.blockLength + length > ExportBlockBytes) {
        if (const int error = writeBlock(); error != 0)
            return error;
    }
    std::memcpy(e.block + e.blockLength, bytes, length);
    e.blockLength += length;
    e.rowsInBlock += rows;
    return 0;
}

// One step on the pool: the export's own scan up to the waiting chunk's first row, that
// chunk's rows, or the next answer taken; the rest scanned alone once every chunk is taken
// or the file ended early. Going also when no answer came within the wait.
Step pooledStep(int64_t sliceEnd, int& error)
{
    WholeExportState& e = wholeExport();
    ExportChunks& c = e.chunks;
    if (c.alone || (c.pool.scan != 0 && c.pool.taken >= c.pool.count && !c.waiting))
        return exportStep(e.fileEnd, error);
    if (!e.anchorChosen)
        chooseAnchor();
    if (c.pool.scan == 0 || !scanRunning(c.pool.scan)) {
        // Another scan took the pool: the chunks begin again where the export stands.
        if (!beginChunks()) {
            c.alone = true;
            return Step::Going;
        }
    }
    if (c.waiting) {
        // Past the first row (a skip of the chunk before landed inside this one), no row
        // before scanAt was kept, so the area holds the kept rows from scanAt on.
        if (e.scanAt < c.waitingReply.firstRow)
            return exportStep(c.waitingReply.firstRow, error);
        c.waiting = false;
        error = addArea(exportArea(c.waitingArea), c.waitingReply.bytes, c.waitingReply.rows);
        if (error != 0)
            return Step::Failed;
        e.scanAt = c.waitingReply.next;
        return e.scanAt >= e.fileEnd ? Step::Done : Step::Going;
    }
    countChunks();
    postChunksAhead(c.pool, chunkJob);
    const int64_t left = (sliceEnd - ticksNow()) * 1000000 / ticksPerSecond();
    ScanReply answer{};
    if (!takeScanReply(c.pool.slots[c.pool.taken % ScanSlots], answer,
                       std::clamp<int64_t>(left, 0, 1000)))
        return Step::Going;
    const auto reply = recordOf<ExportChunkReply>(answer);
    const auto area = static_cast<int32_t>(c.pool.taken % ExportAreas);
    ++c.pool.taken;
    if (!reply.noLineStart && !reply.shortRead)
        c.nextBytes = nextExportChunkBytes(c.nextBytes, reply.bytes, reply.next - reply.firstRow,
                                           c.chunkBytes);
    if (reply.shortRead) {
        // The file ended early: the export scans the rest alone and meets its new end.
        endChunks();
        c.alone = true;
        return Step::Going;
    }
    if (reply.noLineStart || reply.next <= e.scanAt)
        return Step::Going; // inside a line the export's own scan walks
    c.waiting = true;
    c.waitingReply = reply;
    c.waitingArea = area;
    return Step::Going;
}

void showProgress()
{
    WholeExportState& e = wholeExport();
    refreshProgress(ScanProgress{e.progress, &e.progressTicks, e.startTicks}, "exporting",
                    std::min(e.scanAt, e.fileEnd), e.fileEnd);
}

} // namespace

bool wholeExportRunning()
{
    return wholeExport().running;
}

void onWholeExportKey()
{
    ViewerState& s = viewer();
    WholeExportState& e = s.filter.wholeExport;
    s.search.enterDown = false;
    if (e.running || s.document.file == nullptr || s.document.fileSize == 0)
        return;
    e.out = openExportForRows(e.whole);
    if (e.out == nullptr)
        return;
    e.running = true;
    e.keepMatching = s.filter.view != FilterView::Opposite;
    e.scanAt = 0;
    e.fileEnd = s.document.fileSize;
    e.rowBytes = std::min(s.layout.lineLimit, RowBytes) - 1;
    e.anchorChosen = false;
    e.anchor = -1;
    e.blockLength = 0;
    e.rowsInBlock = 0;
    e.rowsWritten = 0;
    e.startTicks = ticksNow();
    e.progress[0] = '\0';
    e.chunks.pool.scan = 0;
    e.chunks.alone = false;
    e.chunks.waiting = false;
    runWholeExportSlice();
}

void runWholeExportSlice()
{
    if (!wholeExportRunning())
        return;
    const int64_t sliceEnd = sliceEndTicks();
    const ExportChunks& c = wholeExport().chunks;
    for (int32_t reads = 0; reads < SliceReads && ticksNow() < sliceEnd; ++reads) {
        int error = 0;
        const bool pooled = c.chunkBytes != 0;
        const Step step =
            pooled ? pooledStep(sliceEnd, error) : exportStep(wholeExport().fileEnd, error);
        if (step == Step::Done) {
            finish(nullptr, 0);
            return;
        }
        if (step == Step::Failed) {
            finish(nullptr, error);
            return;
        }
    }
    showProgress();
}

void stopWholeExport()
{
    if (wholeExportRunning())
        finish("export stopped", 0);
}

void wholeExportNote(char* note, size_t capacity, const char* outcome, uint64_t rows,
                     int32_t percent)
{
    std::snprintf(note, capacity, "%s: %llu rows, %d%%", outcome,
                  static_cast<unsigned long long>(rows), percent);
}

void wholeExportFailureNote(char* note, size_t capacity, uint64_t rows, const char* reason)
{
    std::snprintf(note, capacity, "export failed after %llu rows (%s)",
                  static_cast<unsigned long long>(rows), reason);
}
