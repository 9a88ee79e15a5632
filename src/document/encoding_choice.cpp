// F8's cycle of encodings over the shown file: the choice, and what a new encoding asks of the
// page, the scans and the line count.
#include "document/encoding_choice.h"

#include "document/text_detection.h"
#include "paging/line_counting.h"
#include "search/background_work.h"
#include "search/filter_view.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

void cycleEncoding()
{
    ViewerState& s = viewer();
    TextEncoding encoding = s.document.encoding;
    bool chosen = s.document.encodingChosen;
    nextEncodingChoice(encoding, chosen, s.document.detectedEncoding);
    endScansOfMovedPage();
    useEncoding(encoding, chosen);
    s.page.pageStart = alignedOffset(s.page.pageStart, encoding);
    s.page.loadMode = LoadMode::Reload;
    startLineCount();
    restartFilter();
    requestRedraw();
}
