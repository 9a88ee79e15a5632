// Where the viewer's own files lie: the help text it ships and the configuration file it
// writes. The "portable layout" is the program with a "data" folder beside it (the build
// folder, the unpacked Windows zip); the "installed layout" is a program in PREFIX/bin with
// its help text in PREFIX/share/tavrune (the Linux package). The configuration file stays in
// the portable data folder while that folder can be written; otherwise it lives in the
// user's own folder: %LOCALAPPDATA%\Tavrune on Windows, $XDG_CONFIG_HOME/tavrune or
// ~/.config/tavrune elsewhere. Every folder here ends with its separator.
#pragma once

#include <cstddef>

#include "state/viewer_state.h"

// What the platform tells about the program's surroundings and the user.
struct StateLocationInputs {
    const wchar_t* programFolder;
    bool portableData;            // programFolder holds a "data" folder
    bool portableDataWritable;    // a file can be created in that folder
    bool installedData;           // installedDataFolder(programFolder) holds the help text
    bool windowsRules;            // the user's folder comes from localAppData, not XDG or HOME
    const wchar_t* localAppData;  // %LOCALAPPDATA%, empty when unset
    const wchar_t* xdgConfigHome; // $XDG_CONFIG_HOME, empty when unset
    const wchar_t* home;          // $HOME, empty when unset
};

struct StateLocation {
    wchar_t helpFolder[PathCapacity];   // holds readme.txt
    wchar_t configFolder[PathCapacity]; // holds config.txt
    bool perUser;                       // configFolder is the user's own folder, made when missing
};

// PREFIX/share/tavrune/ for a program folder PREFIX/bin/; empty for any other folder.
void installedDataFolder(wchar_t* target, size_t capacity, const wchar_t* programFolder);

// The user's own configuration folder by the platform's rule; empty when the environment
// names none (an XDG_CONFIG_HOME that is not absolute counts as unset).
void userConfigFolder(wchar_t* target, size_t capacity, const StateLocationInputs& inputs);

// The folders of the help text and of the configuration file (pure).
void decideStateLocation(const StateLocationInputs& inputs, StateLocation& location);
