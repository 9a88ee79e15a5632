// F1 switches between the document and the help text. The document's offsets and size
// are set aside while the help text is shown and put back on the way back, so the user
// returns to the same page; the export path and the configuration stay, and the title
// says how to return.
#include "document/help_toggle.h"

#include "document/document_opening.h"
#include "document/follow.h"
#include "document/title.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

void setDocumentAside()
{
    ViewerState& s = viewer();
    HelpState& help = s.help;
    help.savedPageStart = s.page.pageStart;
    help.savedColumnOffset = s.layout.columnOffset;
    help.savedSecondRowStart = s.page.secondRowStart;
    help.savedBackAnchor = s.page.backAnchor;
    help.savedPageEnd = s.page.pageEnd;
    help.savedFileSize = s.document.fileSize;
    copyWide(help.savedPath, PathCapacity, s.document.documentPath);
    resetPositions();
    copyWide(s.document.documentPath, PathCapacity, s.document.readmePath);
    help.helpShown = true;
}

} // namespace

void putSavedDocumentBack()
{
    ViewerState& s = viewer();
    const HelpState& help = s.help;
    s.page.pageStart = help.savedPageStart;
    s.layout.columnOffset = help.savedColumnOffset;
    s.page.secondRowStart = help.savedSecondRowStart;
    s.page.backAnchor = help.savedBackAnchor;
    s.page.pageEnd = help.savedPageEnd;
    copyWide(s.document.documentPath, PathCapacity, help.savedPath);
}

void toggleHelp()
{
    ViewerState& s = viewer();
    if (s.input.helpKeyDown || s.document.readmeAtStart)
        return;
    s.input.helpKeyDown = true;
    s.help.helpSwitching = true;
    s.layout.percentJumps = true;
    // The way back leaves the size to the reopening, which measures the document again.
    bool returning = s.help.helpShown;
    bool pageWasAtEnd = s.help.savedPageEnd >= s.help.savedFileSize;
    if (returning) {
        putSavedDocumentBack();
        s.help.helpShown = false;
    } else {
        setDocumentAside();
    }
    s.input.busy = true;
    closeDocument();
    s.document.configDone = true;
    reopenDocument();
    if (returning)
        resumeFollowing(pageWasAtEnd);
    showWindowTitle();
    s.help.helpSwitching = false;
    s.input.busy = false;
}
