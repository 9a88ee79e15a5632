// Temporary no-op document opening until the real one replaces this file.
#include "document/document.h"
#include "document/help_toggle.h"

void openDocument() {}
void reopenDocument() {}
void resetPositions() {}
void makeTitle() {}
void onDropFiles(HDROP) {}
void toggleHelp() {}
