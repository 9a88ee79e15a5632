// Temporary no-op paging until the page loader and navigation replace this file.
#include "paging/navigation.h"
#include "paging/page_loader.h"

void loadPage() {}
void lineUp() {}
void lineDown() {}
void pageUp() {}
void pageDown() {}
void goToStart() {}
void goToEnd() {}
void backFill() {}
void scrollLeft() {}
void scrollRight() {}
void scrollHome() {}
void scrollEnd() {}
FileOffset jumpStep(FileOffset fileSize) { return fileSize / 200; }
bool percentJumpsAllowed(FileOffset, int32_t, int32_t) { return true; }
void applyPercentJumpsRule() {}
