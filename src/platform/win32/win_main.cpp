// The Windows program's entry: process-start values, start-up, then the message loop.
// The command-line text is passed on unchanged; the document code applies its quote rule.
#include "app/entry.h"
#include "state/viewer_state.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand)
{
    initProcessStartValues();
    if (!startViewer(instance, commandLine, showCommand))
        return 0;
    return runMessageLoop();
}
