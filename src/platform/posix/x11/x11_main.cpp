// The Linux program's entry: answers --help and --version without a display; otherwise
// opens the display, turns the first argument into the command-line text in double quotes
// (so the viewer's quote rule recovers the path exactly), then runs the viewer's start-up
// and message loop.
#include <cstdlib>

#include "app/entry.h"
#include "platform/posix/backend.h"
#include "platform/posix/command_options.h"
#include "platform/posix/x11/x11_backend.h"
#include "platform/posix/x11/x11_session_end.h"
#include "platform/posix/utf8_paths.h"
#include "state/viewer_state.h"

namespace
{

wchar_t commandLine[CommandCapacity];

// The session ends before Esc: the windows save as at a logoff, then the process exits with
// the code Esc would have given.
[[noreturn]] void endSession()
{
    feedSessionEnd();
    std::exit(viewer().configSaveFailed ? 1 : 0);
}

void quoteArgument(const char* argument)
{
    commandLine[0] = L'"';
    constexpr size_t Capacity = CommandCapacity;
    size_t length = pathBytesToWide(argument, commandLine + 1, Capacity - 2);
    if (length > Capacity - 3)
        length = Capacity - 3;
    commandLine[1 + length] = L'"';
    commandLine[2 + length] = L'\0';
}

} // namespace

int main(int argc, char** argv)
{
    CommandOption option = commandOption(argc > 1 ? argv[1] : nullptr);
    if (option != CommandOption::Path)
        return printCommandOption(option, stdout) ? 0 : 1;
    if (argc > 1)
        quoteArgument(argv[1]);
    if (!startX11Backend())
        return 1;
    watchSessionEnd(endSession);
    initProcessStartValues();
    int exitCode = 0;
    if (startViewer(nullptr, commandLine, SW_SHOWDEFAULT))
        exitCode = runMessageLoop();
    stopX11Backend();
    return exitCode;
}
