// The texts of --help and --version; the version is the build's (TAVRUNE_VERSION), the key
// list the help text's own (CommandKeys, made from data/readme.txt by the build).
#include "platform/posix/command_options.h"

#include <cstring>

#include "command_keys.h"

namespace
{

// The first of the three parts of the help. It ends with an empty line, so the key list that
// printCommandOption writes next starts on a line of its own.
const char UsageText[] =
    "Usage: tavrune [FILE]\n"
    "Shows FILE, a plain-text log of any size, one page at a time; without FILE, the\n"
    "help text. Any argument but the two below is the file's path (./--help opens a\n"
    "file named --help).\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Keys in the window (F1 there shows the whole help text):\n"
    "\n";

const char SettingsText[] =
    "\n"
    "The window, the search text and the place in the file are kept at exit in\n"
    "$XDG_CONFIG_HOME/tavrune/config.txt (~/.config/tavrune/config.txt when\n"
    "XDG_CONFIG_HOME is unset); a copy run from a folder with a writable data folder\n"
    "beside it keeps data/config.txt there instead.\n";

const char VersionText[] = "tavrune " TAVRUNE_VERSION "\n";

} // namespace

CommandOption commandOption(const char* argument)
{
    // strcmp must not get a null pointer, so this test comes first.
    if (argument == nullptr)
        return CommandOption::Path;
    // The whole argument must match: --help=x or --HELP is taken as a path.
    if (std::strcmp(argument, "--help") == 0)
        return CommandOption::Help;
    if (std::strcmp(argument, "--version") == 0)
        return CommandOption::Version;
    return CommandOption::Path;
}

bool printCommandOption(CommandOption option, FILE* out)
{
    if (option == CommandOption::Path)
        return true;
    // A negative result from fputs is a failure, and && then skips the remaining parts.
    bool written = option == CommandOption::Help
                       ? std::fputs(UsageText, out) >= 0 && std::fputs(CommandKeys, out) >= 0 &&
                             std::fputs(SettingsText, out) >= 0
                       : std::fputs(VersionText, out) >= 0;
    // Buffered text may fail to go out only at the flush, so ferror is asked after it. written
    // stands last so that the flush runs even when an fputs failed.
    return std::fflush(out) == 0 && std::ferror(out) == 0 && written;
}
