// The Linux program's two options, --help and --version, taken before any display is
// needed. Any other first argument is the path of the file to show, as the viewer's command
// line has always been: a file really named --help opens as ./--help.
#pragma once

#include <cstdio>

enum class CommandOption { Path, Help, Version };

// What the first argument asks for; null (no argument) is a Path too.
CommandOption commandOption(const char* argument);

// Writes the usage (Help) or the version line (Version) to out; false when writing failed.
bool printCommandOption(CommandOption option, FILE* out);
