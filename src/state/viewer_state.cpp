// The single ViewerState and its initial values.
#include "state/viewer_state.h"

#include <cstring>

namespace
{

// Holds the one viewer record, zeroed as static storage and then given its non-zero defaults
// during static initialisation. Screen-dependent values come later through initProcessStartValues,
// which reads the default window height, so a reset keeps the same order: zero, defaults, screen.
ViewerState state;

// The values every field starts with, apart from zero, false and empty.
void setInitialValues(ViewerState& s)
{
    s.layout.rowCount = 32;
    s.layout.columnCount = 89;
    s.layout.lineLimit = DefaultLineLimit;
    s.layout.cursorRow = -1;
    s.layout.windowWidth = 906;
    s.layout.windowHeight = 644;
    s.layout.clientWidth = 900;
    s.layout.clientHeight = 619;
    s.layout.captionHeight = 22;
    s.layout.borderWidth = 3;
    s.layout.percentJumps = true;
    s.page.loadMode = LoadMode::Initial;
    s.lineCount.spacing = FirstCheckpointSpacing;
    s.lineCount.checkpointCount = 1;
    s.lineCount.lastEndsLine = true;
    s.input.wheelLines = 3;
    s.backgroundColor = RGB(0, 0, 0);
    s.matchTextColor = RGB(0, 0, 0);
}

struct ProcessStart {
    ProcessStart() { setInitialValues(state); }
};

ProcessStart processStart;

} // namespace

ViewerState& viewer()
{
    return state;
}

void initProcessStartValues()
{
    LayoutState& layout = state.layout;
    layout.screenWidth = GetSystemMetrics(SM_CXFULLSCREEN);
    layout.screenHeight = GetSystemMetrics(SM_CYFULLSCREEN);
    layout.initialLeft = (layout.screenWidth - 902) / 2;
    // Needs windowHeight set first: a 768-pixel client height gives (768 - 644 - 4) / 2 = 60.
    layout.initialTop = (layout.screenHeight - layout.windowHeight - 4) / 2;
}

void resetViewerState()
{
    // The scan pool's workers may still be leaving a cancelled find's chunks, which read it.
    cancelScan();
    settleScan();
    std::memset(static_cast<void*>(&state), 0, sizeof state);
    setInitialValues(state);
    initProcessStartValues();
}
