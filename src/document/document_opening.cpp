// Opening the shown file: the first start (paths, configuration, window), the renaming
// after a drop, and the opening and measuring of the file with 64-bit offsets.
// "Measuring" is the seek to the end and the position read there.
#include <cstring>

#include "app/main_window.h"
#include "config/config.h"
#include "document/document.h"
#include "document/shared_open.h"
#include "paging/navigation.h"
#include "paging/page_loader.h"
#include "search/export.h"

namespace
{

constexpr uint64_t FailedPosition = ~0ull; // what the position query returns on failure

// The first start: program folder, data paths, the document named by the command line,
// the configuration file and the window.
void resolveStartDocument()
{
    ViewerState& s = viewer();
    DocumentState& document = s.document;
    findProgramFolder();
    std::memset(static_cast<void*>(&s.config), 0, sizeof s.config);
    std::memset(document.documentPathAnsi, 0, sizeof document.documentPathAnsi);
    makeDataPath(document.configPath, PathCapacity, document.programFolder, L"config.txt");
    takeCommandLine();
    document.documentPathAnsiLength =
        makeAnsiPath(document.documentPathAnsi, PathCapacity, document.documentPath);
    makeExportPath();
    makeDataPath(document.readmePath, PathCapacity, document.programFolder, L"readme.txt");
    readConfig();
    makeTitle();
    createMainWindow();
}

void renameAfterDrop()
{
    makeTitle();
    SetWindowTextW(viewer().mainWindow, viewer().document.windowTitle);
}

// Opens documentPath and measures it; false when it cannot be opened.
bool openAndMeasure()
{
    viewer().document.sizeUnknown = false;
    closeDocument();
    if (!openShownFile())
        return false;
    measureShownFile();
    return true;
}

} // namespace

SizeReading sizeReading(long long endPosition)
{
    if (static_cast<uint64_t>(endPosition) != FailedPosition)
        return {static_cast<FileOffset>(endPosition), false, 0};
    return {UnknownFileSize, true, (FailedPosition - 1) / (FailedPosition / 100)};
}

void measureShownFile()
{
    DocumentState& document = viewer().document;
    _fseeki64(document.file, 0, SEEK_END);
    SizeReading size = sizeReading(_ftelli64(document.file));
    document.fileSize = size.fileSize;
    document.sizeUnknown = size.sizeUnknown;
    if (size.sizeUnknown)
        document.unknownSizeHundredths = size.unknownSizeHundredths;
}

void closeDocument()
{
    DocumentState& document = viewer().document;
    if (document.file != nullptr)
        fclose(document.file);
    document.file = nullptr;
}

bool openShownFile()
{
    DocumentState& document = viewer().document;
    document.file = openSharedForReading(document.documentPath);
    return document.file != nullptr;
}

void openDocument()
{
    const ViewerState& s = viewer();
    if (!s.help.helpSwitching && !s.document.dropOpening)
        resolveStartDocument();
    if (s.document.dropOpening)
        renameAfterDrop();
    if (!openAndMeasure())
        return;
    applyPercentJumpsRule();
    restorePosition();
}

void reopenDocument()
{
    ViewerState& s = viewer();
    openDocument();
    // Cleared in a maximised window too: rows below the end of a shorter file must not show,
    // or be exported, as lines of the new one.
    clearShownRows();
    s.page.loadMode = LoadMode::Reload;
    requestRedraw();
}

void resetPositions()
{
    ViewerState& s = viewer();
    s.page.pageStart = 0;
    s.layout.columnOffset = 0;
    s.page.secondRowStart = 0;
    s.page.backAnchor = 0;
    s.page.pageEnd = 0;
    s.document.sizeUnknown = false;
}
