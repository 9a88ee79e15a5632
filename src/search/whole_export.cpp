// The whole-file export's driver: one read per step into the filter's buffer, the kept rows'
// stored bytes (control bytes as blanks, as the page stores them) gathered into a block that is
// written when the next row would not fit, so every write holds whole rows only.
#include "search/whole_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "search/export_chunks.h"
#include "search/export_file.h"
#include "search/export_flash.h"
#include "search/filter_scan.h"
#include "search/find_progress.h"
#include "search/find_scan.h"
#include "search/matcher.h"
#include "search/matching.h"
#include "search/slice_clock.h"
#include "state/redraw.h"
#include "state/ticks.h"
#include "state/viewer_state.h"

namespace
{

constexpr unsigned char LastControl = 0x1F;
constexpr unsigned char Blank = 0x20;
constexpr size_t AnchorSampleBytes = size_t{64} << 10;

WholeExportState& wholeExport()
{
    return viewer().filter.wholeExport;
}

FilterRule ruleTo(FileOffset fileEnd)
{
    const WholeExportState& e = wholeExport();
    FilterRule rule{};
    rule.matcher = &searchMatcher();
    rule.scratch = &viewer().search.scratch;
    rule.rowBytes = e.rowBytes;
    rule.fileEnd = fileEnd;
    rule.keepMatching = e.keepMatching;
    rule.keepAll = searchLength() == 0;
    rule.anchor = e.anchor;
    rule.partner = e.partner;
    return rule;
}

int32_t percentDone()
{
    const WholeExportState& e = wholeExport();
    return findPercent(std::min(e.scanAt, e.fileEnd), e.fileEnd);
}

// Writes the waiting rows; false when the file took fewer bytes (the disk is full).
bool writeBlock()
{
    WholeExportState& e = wholeExport();
    const size_t written = std::fwrite(e.block, 1, e.blockLength, e.out);
    const bool whole = written == e.blockLength;
    if (whole)
        e.rowsWritten += e.rowsInBlock;
    e.blockLength = 0;
    e.rowsInBlock = 0;
    return whole;
}

// Ends the export: the rest written, the file closed; the flash when all went well.
void endChunks();

void finish(const char* outcome)
{
    endChunks(); // no chunk of this export reads on
    ViewerState& s = viewer();
    WholeExportState& e = s.filter.wholeExport;
    const bool written = writeBlock();
    const bool closed = std::fclose(e.out) == 0;
    e.out = nullptr;
    e.running = false;
    e.progress[0] = '\0';
    char note[StatusNoteCapacity];
    if (!written || !closed) {
        wholeExportNote(note, sizeof note, "export failed", e.rowsWritten, percentDone());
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
bool addRow(const char* bytes, int32_t stored)
{
    WholeExportState& e = wholeExport();
    const auto needed = static_cast<size_t>(stored) + 1;
    if (e.blockLength + needed > ExportBlockBytes && !writeBlock())
        return false;
    char* to = e.block + e.blockLength;
    for (int32_t k = 0; k < stored; ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        to[k] = static_cast<char>(b <= LastControl ? Blank : b);
    }
    to[stored] = '\n';
    e.blockLength += needed;
    ++e.rowsInBlock;
    return true;
}

enum class Step { Going, Done, Failed };

// One read of the export's own scan: the rows from scanAt that start before `below` (a line
// start, or the file's end); the read takes the byte at `below` too, which tells the line end
// before it.
Step exportStep(FileOffset below)
{
    ViewerState& s = viewer();
    WholeExportState& e = s.filter.wholeExport;
    if (e.scanAt >= e.fileEnd)
        return Step::Done;
    const FileOffset readEnd = std::min(below + 1, e.fileEnd);
    const auto want = static_cast<size_t>(
        std::min(readEnd - e.scanAt, static_cast<FileOffset>(FilterBufferBytes)));
    _fseeki64(s.document.file, static_cast<long long>(e.scanAt), SEEK_SET);
    char* buffer = s.filter.buffer;
    const size_t got = fread_s(buffer, FilterBufferBytes, 1, want, s.document.file);
    if (got == 0)
        return Step::Done;
    if (!e.anchorChosen) {
        const FindText chosen =
            chosenFindText(searchMatcher(), buffer, std::min(got, AnchorSampleBytes));
        e.anchor = chosen.anchor;
        e.partner = chosen.partner;
        e.anchorChosen = true;
    }
    // The byte after the block tells whether a CR that ends it is lone; none past the end.
    const int after = e.scanAt + got < e.fileEnd ? std::fgetc(s.document.file) : NoByte;
    const FindBlock block{buffer, e.scanAt, got, after == EOF ? NoByte : after};
    const FileOffset fileEnd = got < want ? e.scanAt + got : e.fileEnd;
    const FilterRule rule = ruleTo(fileEnd);
    const FileOffset end = std::min(below, fileEnd);
    FileOffset rows[FilterRowsMost];
    for (;;) {
        const FilterScan scan = scanFilterRows(rule, block, e.scanAt, end, rows, FilterRowsMost);
        for (int32_t k = 0; k < scan.kept; ++k)
            if (!addRow(buffer + (rows[k] - block.start), filterStoredBytes(rule, block, rows[k])))
                return Step::Failed;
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
    _fseeki64(s.document.file, 0, SEEK_SET);
    const size_t got =
        fread_s(s.filter.buffer, FilterBufferBytes, 1,
                std::min(AnchorSampleBytes, static_cast<size_t>(e.fileEnd)), s.document.file);
    const FindText chosen = chosenFindText(searchMatcher(), s.filter.buffer, got);
    e.anchor = chosen.anchor;
    e.partner = chosen.partner;
    e.anchorChosen = true;
}

// Ends the chunks' scan on the pool, when it still runs.
void endChunks()
{
    ExportChunks& c = wholeExport().chunks;
    if (c.scan != 0 && scanRunning(c.scan))
        cancelScan();
    c.scan = 0;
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
    c.matcher = searchMatcher();
    c.rowBytes = e.rowBytes;
    c.fileEnd = e.fileEnd;
    c.keepMatching = e.keepMatching;
    c.keepAll = searchLength() == 0;
    c.anchor = e.anchor;
    c.partner = e.partner;
    c.from = e.scanAt;
    c.count = static_cast<int64_t>((e.fileEnd - c.from + c.chunkBytes - 1) / c.chunkBytes);
    c.posted = 0;
    c.taken = 0;
    c.waiting = false;
    c.scan = beginScan(viewer().document.file, runExportChunk, &c);
    return c.scan != 0;
}

// Keeps two chunks a worker posted ahead of the one taken next, each with its own area.
void postChunksAhead()
{
    ExportChunks& c = wholeExport().chunks;
    const int64_t ahead = 2 * static_cast<int64_t>(scanWorkerCount());
    while (c.posted < c.count && c.posted - c.taken < ahead) {
        const FileOffset start = c.from + static_cast<FileOffset>(c.posted) * c.chunkBytes;
        const ExportChunkJob chunk{start, std::min(start + c.chunkBytes, c.fileEnd),
                                   static_cast<int32_t>(c.posted % ExportAreas)};
        ScanJob job{};
        std::memcpy(job.bytes, &chunk, sizeof chunk);
        const int32_t slot = postScanJob(job, false);
        if (slot < 0)
            return;
        c.slots[c.posted % ScanSlots] = slot;
        ++c.posted;
    }
}

// Appends a chunk's area of whole rows; the block is written first when it would not fit.
bool addArea(const char* bytes, uint32_t length, uint32_t rows)
{
    WholeExportState& e = wholeExport();
    if (e.blockLength + length > ExportBlockBytes && !writeBlock())
        return false;
    std::memcpy(e.block + e.blockLength, bytes, length);
    e.blockLength += length;
    e.rowsInBlock += rows;
    return true;
}

// One step on the pool: the export's own scan up to the waiting chunk's first row, that
// chunk's rows, or the next answer taken; the rest scanned alone once every chunk is taken
// or one could not be used. Waiting: no answer came within the wait.
enum class PoolStep { Going, Done, Failed, Waiting };

PoolStep stepOf(Step step)
{
    return step == Step::Done ? PoolStep::Done
                              : (step == Step::Failed ? PoolStep::Failed : PoolStep::Going);
}

PoolStep pooledStep(int64_t sliceEnd)
{
    WholeExportState& e = wholeExport();
    ExportChunks& c = e.chunks;
    if (c.alone || (c.scan != 0 && c.taken >= c.count && !c.waiting))
        return stepOf(exportStep(e.fileEnd));
    if (!e.anchorChosen)
        chooseAnchor();
    if (c.scan == 0 || !scanRunning(c.scan)) {
        // Another scan took the pool: the chunks begin again where the export stands.
        if (!beginChunks()) {
            c.alone = true;
            return PoolStep::Going;
        }
    }
    if (c.waiting) {
        // Past the first row (a skip of the chunk before landed inside this one), no row
        // before scanAt was kept, so the area holds the kept rows from scanAt on.
        if (e.scanAt < c.waitingReply.firstRow)
            return stepOf(exportStep(c.waitingReply.firstRow));
        c.waiting = false;
        if (!addArea(exportArea(c.waitingArea), c.waitingReply.bytes, c.waitingReply.rows))
            return PoolStep::Failed;
        e.scanAt = c.waitingReply.next;
        return e.scanAt >= e.fileEnd ? PoolStep::Done : PoolStep::Going;
    }
    postChunksAhead();
    const int64_t left = (sliceEnd - ticksNow()) * 1000000 / ticksPerSecond();
    ScanReply answer{};
    if (!takeScanReply(c.slots[c.taken % ScanSlots], answer, std::clamp<int64_t>(left, 0, 1000)))
        return PoolStep::Waiting;
    ExportChunkReply reply{};
    std::memcpy(&reply, answer.bytes, sizeof reply);
    const auto area = static_cast<int32_t>(c.taken % ExportAreas);
    ++c.taken;
    if (reply.shortRead) {
        // The file ended early: the export scans the rest alone and meets its new end.
        endChunks();
        c.alone = true;
        return PoolStep::Going;
    }
    if (reply.noLineStart || reply.next <= e.scanAt)
        return PoolStep::Going; // inside a line the export's own scan walks
    c.waiting = true;
    c.waitingReply = reply;
    c.waitingArea = area;
    return PoolStep::Going;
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
    e.out = openExportForRows();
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
    e.chunks.scan = 0;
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
        const PoolStep step =
            c.chunkBytes != 0 ? pooledStep(sliceEnd) : stepOf(exportStep(wholeExport().fileEnd));
        if (step == PoolStep::Done) {
            finish(nullptr);
            return;
        }
        if (step == PoolStep::Failed) {
            finish("export failed");
            return;
        }
    }
    showProgress();
}

void stopWholeExport()
{
    if (wholeExportRunning())
        finish("export stopped");
}

void wholeExportNote(char* note, size_t capacity, const char* outcome, uint64_t rows,
                     int32_t percent)
{
    std::snprintf(note, capacity, "%s: %llu rows, %d%%", outcome,
                  static_cast<unsigned long long>(rows), percent);
}
