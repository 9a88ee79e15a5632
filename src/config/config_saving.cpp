// Saving at exit: the configuration file is written once per run, describing the
// document (put back first if the help text is shown) in eleven lines and the saved
// settings after them, then the document is closed. The file is replaced whole, in text
// mode (each LF as CR LF), or left as it was.
#include "config/config_saving.h"

#include <cstdio>

#include "config/config_text.h"
#include "config/file_replacing.h"
#include "config/fingerprint.h"
#include "config/saved_settings.h"
#include "config/stale_temporaries.h"
#include "document/document_opening.h"
#include "document/help_toggle.h"
#include "document/program_paths.h"
#include "state/viewer_state.h"

namespace
{

// The configuration describes the document, not the help text shown in its place, with
// the size it had when F1 was pressed.
void putDocumentBack()
{
    putSavedDocumentBack();
    viewer().document.fileSize = viewer().help.savedFileSize;
    closeDocument();
    openShownFile();
}

// While maximized the position keeps the last values the move handler accepted.
void takeWindowPosition()
{
    LayoutState& layout = viewer().layout;
    RECT outer{};
    if (layout.maximized != 0 || !GetWindowRect(viewer().mainWindow, &outer))
        return;
    layout.windowLeft = outer.left;
    layout.windowTop = outer.top;
}

void makeFingerprint(char* text, size_t capacity)
{
    const ViewerState& s = viewer();
    if (s.document.file == nullptr || s.document.fileSize == 0) {
        fingerprintText(text, capacity, nullptr);
        return;
    }
    FingerprintSamples samples =
        readSamples(s.document.file, fingerprintOffsets(s.page.pageStart, s.document.fileSize));
    fingerprintText(text, capacity, &samples);
}

// The saved settings after the eleventh line, which has no line end of its own: an LF ends it
// when a setting follows, or nothing when none does. Written as it stands (no CR before an LF),
// so a reader of the eleven lines alone takes the search text without a CR.
void settingsLines(char* settings, size_t capacity)
{
    settings[0] = '\n';
    if (settingsText(savedSettings(), settings, 1, capacity) == 1)
        settings[0] = '\0';
}

} // namespace

void saveConfig()
{
    ViewerState& s = viewer();
    // Esc and then the window's destruction both ask; the document is closed by then.
    if (s.configSaved)
        return;
    s.configSaved = true;
    if (s.help.helpShown)
        putDocumentBack();
    takeWindowPosition();
    char fingerprint[FingerprintCapacity] = {};
    makeFingerprint(fingerprint, sizeof fingerprint);
    makeAnsiPath(s.document.documentPathAnsi, PathCapacity, s.document.documentPath);
    char text[ConfigTextBytes] = {};
    configText(text, sizeof text, fingerprint);
    char settings[ConfigFileBytes - ConfigTextBytes] = {};
    settingsLines(settings, sizeof settings);
    removeStaleTemporaries(s.document.configPath);
    s.configSaveFailed = !replaceFileText(s.document.configPath, text, settings);
    closeDocument();
}
