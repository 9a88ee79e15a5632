// Temporary no-op display until row drawing and painting replace this file.
#include "display/page_painting.h"
#include "display/row_drawing.h"

// Gives the display functions bodies that draw nothing and leave the viewer state alone. Text
// results are empty strings, made by a NUL in the first byte, and numbers, colours and flags are
// zero.
void visibleText(int32_t, char* text) { text[0] = 0; }
RowColors rowColors(int32_t) { return RowColors{}; }
void matchOverlay(int32_t, const char*, char* overlay) { overlay[0] = 0; }
void prepareRow(int32_t) {}
void drawRow(int32_t, const char*) {}
void toggleCursorRow() {}
void paintWindow() {}
int32_t verticalPercent() { return 0; }
int32_t horizontalPercent() { return 0; }
void statusLine(int32_t, int32_t, char* line) { line[0] = 0; }
COLORREF gradientColor(int32_t) { return 0; }
