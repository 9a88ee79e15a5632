// The first start: everything a later opening (a drop, an F1 switch) keeps from it is
// settled here once: the paths, the configuration read, the window and the restored page.
#include "app/start_document.h"

#include <cstring>

#include "app/main_window.h"
#include "config/config_reading.h"
#include "config/position_restore.h"
#include "document/document_opening.h"
#include "document/program_paths.h"
#include "document/state_paths.h"
#include "document/title.h"
#include "search/export_file.h"
#include "search/filter_view.h"
#include "state/viewer_state.h"

namespace
{

// Program folder, the help text's and the configuration file's paths, the document named by
// the command line, the configuration file and the window.
void resolveStartDocument()
{
    ViewerState& s = viewer();
    DocumentState& document = s.document;
    findProgramFolder();
    std::memset(static_cast<void*>(&s.config), 0, sizeof s.config);
    std::memset(document.documentPathAnsi, 0, sizeof document.documentPathAnsi);
    locateStateFiles();
    takeCommandLine();
    document.documentPathAnsiLength =
        makeAnsiPath(document.documentPathAnsi, PathCapacity, document.documentPath);
    makeExportPath();
    readConfig();
    makeTitle();
    createMainWindow();
}

} // namespace

void openStartDocument()
{
    resolveStartDocument();
    openDocument();
    restorePosition();
    restartFilter();
}
