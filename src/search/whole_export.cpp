// The whole-file export's driver: one read per step into the filter's buffer, the kept rows'
// stored bytes (control bytes as blanks, as the page stores them) gathered into a block that is
// written when the next row would not fit, so every write holds whole rows only.
#include "search/whole_export.h"

#include <algorithm>
#include <cstdio>
#include <limits>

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
    FilterRule rule{};
    rule.matcher = &searchMatcher();
    rule.scratch = &viewer().search.scratch;
    rule.rowBytes = e.rowBytes;
    rule.fileEnd = fileEnd;
    rule.keepMatching = e.keepMatching;
    rule.keepAll = searchLength() == 0;
    rule.anchor = e.anchor;
    rule.partner = e.partner;
    rule.encoding = viewer().document.encoding;
    return rule;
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
void finish(const char* outcome, int failure)
{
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

// One read and its rows; error gets the error number of a failed write.
Step exportStep(int& error)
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
    const auto want = static_cast<size_t>(std::min(e.fileEnd - e.scanAt, readBytes));
    const FindBlock block =
        readScanBlock(e.scanAt, want, e.fileEnd, BlockBuffer{s.filter.buffer, FilterBufferBytes});
    const size_t got = block.length;
    if (got == 0)
        return Step::Done;
    chooseFindTextOnce(searchMatcher(), block, e.anchor, e.partner, e.anchorChosen);
    const FileOffset fileEnd = got < want ? e.scanAt + got : e.fileEnd;
    const FilterRule rule = ruleTo(fileEnd);
    FileOffset rows[FilterRowsMost];
    for (;;) {
        const FilterScan scan =
            scanFilterRows(rule, block, e.scanAt, fileEnd, rows, FilterRowsMost);
        for (int32_t k = 0; k < scan.kept; ++k) {
            int32_t stored = 0;
            const unsigned char* text = filterRowText(rule, block, rows[k], stored);
            error = addRow(reinterpret_cast<const char*>(text), stored);
            if (error != 0)
                return Step::Failed;
        }
        e.scanAt = scan.next;
        if (scan.finished)
            return Step::Done;
        if (scan.kept < FilterRowsMost)
            return Step::Going;
    }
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
    runWholeExportSlice();
}

void runWholeExportSlice()
{
    if (!wholeExportRunning())
        return;
    const int64_t sliceEnd = sliceEndTicks();
    for (int32_t reads = 0; reads < SliceReads && ticksNow() < sliceEnd; ++reads) {
        int error = 0;
        const Step step = exportStep(error);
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
