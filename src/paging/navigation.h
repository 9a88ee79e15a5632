// Moving the page by line, page, fraction of the file, to either end and sideways.
// Every move costs a bounded number of reads whatever the file's size.
#pragma once

#include "state/viewer_state.h"

void lineUp();
void lineDown();
void pageUp();
void pageDown();
void goToStart();
void goToEnd();
void backFill();
void scrollLeft();
void scrollRight();
void scrollHome();
void scrollEnd();

// Half a percent of the file, rounded down.
FileOffset jumpStep(FileOffset fileSize);

// Whether fraction jumps stay offered for a file of this size with this grid and limit.
bool percentJumpsAllowed(FileOffset fileSize, int32_t rowCount, int32_t lineLimit);

// Clears percentJumps for small files, as opening a document does.
void applyPercentJumpsRule();
