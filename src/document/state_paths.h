// Finding the help text and the configuration file at the first start: the platform is
// asked about the program's folder and the user's environment, state_location.h decides.
#pragma once

// configPath and readmePath from programFolder; makes the configuration folder, and the
// folders above it, when it is the user's own and missing.
void locateStateFiles();

// Makes every missing folder of a path that ends with its separator (as mkdir -p does);
// true when the whole path is a folder afterwards.
bool makeFolders(const wchar_t* folder);
