// Temporary no-op mouse scrolling until drag scrolling replaces this file.
#include "mouse/drag_scrolling.h"

void trackDrag() {}
void dragScrollStep() {}
void onRightButtonDown() {}
void onRightButtonUp() {}
