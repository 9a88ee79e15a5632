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
    char text[ConfigFileBytes] = {};
    const size_t length = configText(text, ConfigTextBytes, fingerprint);
    // The eleventh line is written without an LF; one ends it when settings follow, so the
    // first of them is not read back as the search text.
    text[length] = '\n';
    if (settingsText(savedSettings(), text, length + 1, sizeof text) == length + 1)
        text[length] = '\0';
    s.configSaveFailed = !replaceFileText(s.document.configPath, text);
    closeDocument();
}
