// The Enter key and the green export flash: the key-down only arms the export, its release
// exports and starts timer 10, and the tick or any key-down ends the flash. Holding Enter
// repeats the key-down alone, so a held key exports once, on release.
#pragma once

constexpr unsigned ExportFlashTimer = 10;
constexpr unsigned ExportFlashMilliseconds = 500;

// Any key-down while the flash shows: stops timer 10 and redraws without the flash.
void endExportFlash();
// Arms the export for the release.
void onEnterDown();
// An armed release: sets the flash, exports (whose redraw shows it) and starts timer 10.
void onEnterUp();
// Timer 10: the flash ends and the page is redrawn.
void onExportFlashTimer();
