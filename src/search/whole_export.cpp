// The whole-file export's driver: one read per step into the filter's buffer, the kept rows'
// stored bytes (control bytes as blanks, as the page stores them) gathered into a block that is
// written when the next row would not fit, so every write holds whole rows only.
#include "search/whole_export.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "search/export_file.h"
#include "search/export_flash.h"
#include "search/filter_scan.h"
#include "search/find_progress.h"
#include "search/find_scan.h"
#include "search/matcher.h"
#include "search/matching.h"
#include "search/slice_clock.h"
#include "state/redraw.h"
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
void finish(const char* outcome)
{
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

Step exportStep()
{
    ViewerState& s = viewer();
    WholeExportState& e = s.filter.wholeExport;
    if (e.scanAt >= e.fileEnd)
        return Step::Done;
    const auto want = static_cast<size_t>(
        std::min(e.fileEnd - e.scanAt, static_cast<FileOffset>(FilterBufferBytes)));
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
    FileOffset rows[FilterRowsMost];
    for (;;) {
        const FilterScan scan =
            scanFilterRows(rule, block, e.scanAt, fileEnd, rows, FilterRowsMost);
        for (int32_t k = 0; k < scan.kept; ++k)
            if (!addRow(buffer + (rows[k] - block.start), filterStoredBytes(rule, block, rows[k])))
                return Step::Failed;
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
    runWholeExportSlice();
}

void runWholeExportSlice()
{
    if (!wholeExportRunning())
        return;
    const int64_t sliceEnd = sliceEndTicks();
    for (int32_t reads = 0; reads < SliceReads && ticksNow() < sliceEnd; ++reads) {
        const Step step = exportStep();
        if (step == Step::Done) {
            finish(nullptr);
            return;
        }
        if (step == Step::Failed) {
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
