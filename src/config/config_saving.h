// Saving at exit: the configuration file is written once per run, describing the document
// (put back first if the help text is shown), then the document is closed.
#pragma once

// Writes the configuration file once per run (configSaved guards the second request, from
// the window's destruction after Esc) and closes the document. The file is replaced whole
// or left as it was; configSaveFailed tells which. Takes the window position unless maximized.
void saveConfig();
