// The Enter key and the green export flash: the key-down only arms the export, its release
// exports and starts timer 10, and the tick or any key-down ends the flash.
// Holding Enter repeats the key-down alone, so a held key exports once, on release.
#include "search/export_flash.h"

#include "search/export_file.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

void endExportFlash()
{
    ViewerState& s = viewer();
    if (!s.search.exportFlash)
        return;
    KillTimer(s.mainWindow, ExportFlashTimer);
    s.search.exportFlash = false;
    requestRedraw();
}

void onEnterDown()
{
    viewer().search.enterDown = true;
}

// The flash is set before the export, so the redraw the export requests already shows it;
// an export that could not be written ends it, and then no tick is due.
void onEnterUp()
{
    ViewerState& s = viewer();
    if (!s.search.enterDown)
        return;
    s.search.exportFlash = true;
    exportMatches();
    if (s.search.exportFlash)
        SetTimer(s.mainWindow, ExportFlashTimer, ExportFlashMilliseconds, nullptr);
}

void onExportFlashTimer()
{
    ViewerState& s = viewer();
    KillTimer(s.mainWindow, ExportFlashTimer);
    s.search.exportFlash = false;
    requestRedraw();
}
