// The export file: where it lies, and the append of the chosen rows of the page to it.
// The file is only ever appended to, as a text stream (each newline reaches it as CR LF);
// its content is read never, only whether it is empty. It is never the shown file.
#include "search/export_file.h"

#include <cerrno>
#include <cstdio>

#include "search/export_failure.h"
#include "search/export_rows.h"
#include "search/export_target.h"
#include "search/matching.h"
#include "state/redraw.h"
#include "state/status_note.h"
#include "state/text.h"
#include "state/viewer_state.h"

const wchar_t ExportFileName[] = L"Tavrune.txt";

namespace
{

// Whether the export file exists and is not empty; a size the query cannot give counts.
bool exportFileHasContent()
{
    FILE* file = nullptr;
    if (_wfopen_s(&file, viewer().document.exportPath, L"r") != 0 || file == nullptr)
        return false;
    std::fseek(file, 0, SEEK_END);
    long end = std::ftell(file);
    std::fclose(file);
    return end != 0;
}

void writeHeader(FILE* file, bool afterEarlierRun)
{
    char date[9] = {};
    char time[9] = {};
    _strdate_s(date, sizeof date);
    _strtime_s(time, sizeof time);
    char stamp[ExportStampCapacity] = {};
    exportStamp(stamp, sizeof stamp, date, time);
    if (afterEarlierRun)
        std::fputs("\n\n\n", file);
    fputws(viewer().document.documentName, file);
    std::fputs(stamp, file);
    char note[ExportEncodingNoteCapacity] = {};
    exportEncodingNote(note, sizeof note, viewer().document.encoding);
    std::fputs(note, file);
    std::fputs("\n\n", file);
}

// The row's stored bytes up to the first zero byte, and a newline.
void writeRow(FILE* file, int32_t row)
{
    const char* bytes = viewer().page.rowText[row];
    int32_t stored = storedLength(row);
    int32_t n = 0;
    while (n < stored && bytes[n] != '\0')
        ++n;
    std::fwrite(bytes, 1, static_cast<size_t>(n), file);
    std::fputc('\n', file);
}

// No flash for rows that were not written; the note, cut to the room right of the search
// line in a normal window (20 columns), says why.
void refuseExport()
{
    viewer().search.exportFlash = false;
    showStatusNote("Tavrune.txt is shown");
    requestRedraw();
}

// Puts the export file back to a length whose bytes are known whole, so a failed write leaves
// no torn header or row. The stream is closed by then; the file is opened again to be cut.
void cutBack(int64_t length)
{
    FILE* file = nullptr;
    if (length < 0 || _wfopen_s(&file, viewer().document.exportPath, L"r+b") != 0 ||
        file == nullptr)
        return;
    _chsize_s(_fileno(file), length);
    std::fclose(file);
}

} // namespace

void makeExportPath()
{
    DocumentState& document = viewer().document;
    document.exportPath[0] = L'\0';
    const size_t length = wideLength(document.documentPath, PathCapacity);
    // No document path (one too long to open): no export file either.
    if (length == 0)
        return;
    const size_t folder = folderPartLength(document.documentPath, length, isPathSeparator);
    size_t nameLength = wideLength(ExportFileName, PathCapacity);
    if (folder + nameLength + 1 > PathCapacity)
        return;
    for (size_t i = 0; i < folder; ++i)
        document.exportPath[i] = document.documentPath[i];
    document.exportPath[folder] = L'\0';
    appendWide(document.exportPath, PathCapacity, ExportFileName);
}

void exportStamp(char* stamp, size_t capacity, const char* date, const char* time)
{
    if (capacity == 0)
        return;
    std::snprintf(stamp, capacity, " [%s %s]", date, time);
}

void exportEncodingNote(char* note, size_t capacity, TextEncoding encoding)
{
    if (capacity == 0)
        return;
    note[0] = '\0';
    if (isUtf16(encoding))
        std::snprintf(note, capacity, " (%s, written as %s)", encodingName(encoding),
                      encodingName(TextEncoding::Utf8));
}

void exportMatches()
{
    ViewerState& s = viewer();
    notePageMatches();
    int64_t whole = 0;
    FILE* file = openExportForRows(whole);
    if (file == nullptr)
        return;
    int32_t written = 0;
    for (int32_t row = 0; row < s.layout.rowCount; ++row) {
        if (rowIsExported(row)) {
            writeRow(file, row);
            ++written;
        }
    }
    const int error = closeExport(file, whole, 0);
    if (error != 0) {
        reportExportFailure(error);
        return;
    }
    char note[StatusNoteCapacity] = {};
    exportedNote(note, sizeof note, written);
    showStatusNote(note);
    requestRedraw();
}

FILE* openExportForRows(int64_t& whole)
{
    ViewerState& s = viewer();
    if (s.document.exportPath[0] == L'\0')
        return nullptr;
    if (exportPathIsShownFile()) {
        refuseExport();
        return nullptr;
    }
    const bool afterEarlierRun = !s.search.exportHeaderWritten && exportFileHasContent();
    FILE* file = nullptr;
    if (_wfopen_s(&file, s.document.exportPath, L"a") != 0 || file == nullptr) {
        reportExportFailure(0);
        return nullptr;
    }
    _fseeki64(file, 0, SEEK_END);
    whole = _ftelli64(file);
    errno = 0;
    if (s.search.exportHeaderWritten)
        std::fputs("\n", file);
    else
        writeHeader(file, afterEarlierRun);
    return file;
}

int writeExportWhole(FILE* file, const char* bytes, size_t length, int64_t& whole)
{
    errno = 0;
    const bool written = std::fwrite(bytes, 1, length, file) == length;
    if (!written || std::fflush(file) != 0 || std::ferror(file) != 0)
        return errno != 0 ? errno : EIO;
    whole = _ftelli64(file);
    viewer().search.exportHeaderWritten = true;
    return 0;
}

int closeExport(FILE* file, int64_t whole, int failure)
{
    int error = failure;
    if (error == 0 && (std::fflush(file) != 0 || std::ferror(file) != 0))
        error = errno != 0 ? errno : EIO;
    if (std::fclose(file) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0) {
        viewer().search.exportHeaderWritten = true;
        return 0;
    }
    cutBack(whole);
    return error;
}

void exportedNote(char* note, size_t capacity, int32_t rows)
{
    if (capacity == 0)
        return;
    std::snprintf(note, capacity, "%d %s appended to Tavrune.txt", static_cast<int>(rows),
                  rows == 1 ? "row" : "rows");
}
