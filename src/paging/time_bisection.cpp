// The time bisection: lines of a block walked from line end to line end (the loader's line
// ends: LF, CR LF, a lone CR), the timestamp of each read with the file's form, and the probes over
// offsets, a UTF-16 one narrowed in the scan buffer. Touches the page only through the landing,
// and the scan buffer for its reads.
#include "paging/time_bisection.h"

#include <algorithm>

#include "paging/block_reads.h"
#include "paging/goto_moves.h"
#include "state/line_ends.h"
#include "state/redraw.h"
#include "state/status_note.h"
#include "state/utf16_decoding.h"

namespace
{

// The first line end at or after pos of a block: where it is and where the next line
// starts; false when there is none, or a CR ends the block whose byte after it is not read.
bool lineEndFrom(const char* bytes, size_t length, size_t pos, bool atEnd, size_t& end,
                 size_t& next)
{
    for (size_t k = pos; k < length; ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        if (!endsLineText(b))
            continue;
        if (k + 1 == length && !atEnd && b == '\r')
            return false;
        const int after = k + 1 < length ? static_cast<unsigned char>(bytes[k + 1]) : NoByte;
        end = k;
        next = k + static_cast<size_t>(lineEndLength(b, after));
        return true;
    }
    return false;
}

// The line at pos of a block: its end (its line end excluded) and where the next starts;
// false when the block ends before its line end and not at the file's end.
bool lineAt(const char* bytes, size_t length, size_t pos, bool atEnd, size_t& end, size_t& next)
{
    if (lineEndFrom(bytes, length, pos, atEnd, end, next))
        return true;
    end = length;
    next = length;
    return atEnd && pos < length;
}

// Where a block's first whole line starts: 0 at a line start, else after its first line end.
size_t firstLineStart(const char* bytes, size_t length, bool atLineStart)
{
    size_t end = 0;
    size_t next = length;
    if (atLineStart)
        return 0;
    return lineEndFrom(bytes, length, 0, false, end, next) ? next : length;
}

// Where the block's last line that starts in it begins (0 for none after its first byte).
size_t lastLineStart(const char* bytes, size_t length)
{
    for (size_t k = length - 1; k > 0; --k)
        if (startsLine(static_cast<unsigned char>(bytes[k - 1]),
                       static_cast<unsigned char>(bytes[k])))
            return k;
    return 0;
}

bool lineKey(const char* bytes, size_t start, size_t end, const TimeRule& rule, int64_t& key)
{
    Timestamp stamp{};
    const auto length = static_cast<int32_t>(std::min<size_t>(end - start, LineScanBytes));
    if (!lineTimestamp(bytes + start, length, rule.form, stamp))
        return false;
    key = timeKey(stamp, rule.reference);
    return true;
}

// The probe at `from`, aligned down to a code unit: its bytes, narrowed in place in a UTF-16
// file.
ProbeText readProbe(FileOffset from)
{
    ++viewer().gotoPrompt.timeReads;
    const DocumentState& document = viewer().document;
    const FileOffset start = alignedOffset(from, document.encoding);
    const size_t got = readBlockAt(
        start, static_cast<size_t>(std::min<FileOffset>(ProbeBytes, document.fileSize - start)));
    char* bytes = scanBuffer().bytes;
    if (!isUtf16(document.encoding))
        return ProbeText{bytes, got, start, start + got, 1};
    auto* units = reinterpret_cast<unsigned char*>(bytes);
    const size_t narrowed =
        narrowUtf16(units, got, document.encoding == TextEncoding::Utf16Be, units);
    return ProbeText{bytes, narrowed, start, start + got, 2};
}

FileOffset offsetInFile(const ProbeText& probe, size_t index)
{
    return probe.start + static_cast<FileOffset>(probe.unitBytes) * index;
}

void leaveWithNote(const char* note)
{
    showStatusNote(note);
    requestRedraw();
}

// The first line at or after `from` whose key is at least least, reading on block by block
// while reads are left; false when none is found.
bool scanFrom(FileOffset from, const TimeRule& rule, int64_t least, TimedLine& line)
{
    const FileOffset size = viewer().document.fileSize;
    bool atLineStart = from == 0;
    while (from < size && viewer().gotoPrompt.timeReads < ProbeReads) {
        const ProbeText probe = readProbe(from);
        if (probe.length == 0)
            return false;
        const bool atEnd = probe.end >= size;
        if (firstTimedLine(probe, atLineStart, atEnd, rule, least, line))
            return true;
        if (atEnd)
            return false;
        // Go on from the block's last line start, so no line is cut between reads; a block
        // without a line end is passed whole.
        const size_t resume = lastLineStart(probe.text, probe.length);
        atLineStart = resume > 0;
        from = resume > 0 ? offsetInFile(probe, resume) : probe.end;
    }
    return false;
}

} // namespace

bool firstTimedLine(const ProbeText& probe, bool atLineStart, bool atEnd, const TimeRule& rule,
                    int64_t least, TimedLine& line)
{
    const char* text = probe.text;
    size_t end = 0;
    size_t next = 0;
    for (size_t pos = firstLineStart(text, probe.length, atLineStart);
         lineAt(text, probe.length, pos, atEnd, end, next); pos = next) {
        int64_t key = 0;
        if (lineKey(text, pos, end, rule, key) && key >= least) {
            line = TimedLine{offsetInFile(probe, pos), key};
            return true;
        }
    }
    return false;
}

bool lastTimedLine(const ProbeText& probe, bool atLineStart, const TimeRule& rule, TimedLine& line)
{
    const char* text = probe.text;
    bool found = false;
    size_t end = 0;
    size_t next = 0;
    for (size_t pos = firstLineStart(text, probe.length, atLineStart);
         lineAt(text, probe.length, pos, true, end, next); pos = next) {
        int64_t key = 0;
        if (lineKey(text, pos, end, rule, key)) {
            line = TimedLine{offsetInFile(probe, pos), key};
            found = true;
        }
    }
    return found;
}

bool fileTimeRule(const char* text, size_t length, TimeRule& rule)
{
    size_t end = 0;
    size_t next = 0;
    for (size_t pos = 0; lineAt(text, length, pos, true, end, next); pos = next) {
        const auto scanned = static_cast<int32_t>(std::min<size_t>(end - pos, LineScanBytes));
        rule.form = lineTimeForm(text + pos, scanned, rule.reference);
        if (rule.form != TimeForm::None)
            return true;
    }
    return false;
}

void goToTime(const Timestamp& time)
{
    const ViewerState& s = viewer();
    viewer().gotoPrompt.timeReads = 0;
    const FileOffset size = s.document.fileSize;
    if (s.document.file == nullptr || size == 0)
        return;
    TimeRule rule{};
    const ProbeText first = readProbe(0);
    if (!fileTimeRule(first.text, first.length, rule)) {
        leaveWithNote("no timestamps in the file's first 64 KiB");
        return;
    }
    const int64_t target = timeKey(time, rule.reference);
    TimedLine line{};
    if (!firstTimedLine(first, true, first.end >= size, rule, INT64_MIN, line) ||
        target < line.key) {
        leaveWithNote("before the file's first time");
        return;
    }
    const ProbeText last = readProbe(size > ProbeBytes ? size - ProbeBytes : 0);
    if (!lastTimedLine(last, last.start == 0, rule, line) || target > line.key) {
        leaveWithNote("after the file's last time");
        return;
    }
    // The first timestamped line after lo is before the time; the one after hi is not, or
    // none was seen.
    FileOffset lo = 0;
    FileOffset hi = size;
    while (hi - lo > ProbeBytes && viewer().gotoPrompt.timeReads < ProbeReads / 2) {
        const ProbeText probe = readProbe(lo + (hi - lo) / 2);
        if (firstTimedLine(probe, false, probe.end >= size, rule, INT64_MIN, line) &&
            line.key < target)
            lo = probe.start;
        else
            hi = probe.start;
    }
    // Lines may stand slightly out of order: the scan starts a probe's length before lo.
    if (scanFrom(lo > ProbeBytes ? lo - ProbeBytes : 0, rule, target, line))
        landAtRow(line.start);
    else
        leaveWithNote("after the file's last time");
}

int32_t lastTimeReads()
{
    return viewer().gotoPrompt.timeReads;
}
