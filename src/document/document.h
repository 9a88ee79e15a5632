// Which file is shown: the program folder and paths, the command line, opening and
// measuring the file, the window title and dropped files.
#pragma once

#include "platform/win32.h"

void openDocument();
void reopenDocument();
void resetPositions();
void makeTitle();
void onDropFiles(HDROP drop);
