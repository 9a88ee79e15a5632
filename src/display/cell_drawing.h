// Drawing the cells of a row of a UTF-8 file, so that every character stands on its column
// whatever font the platform takes its glyph from.
#pragma once

#include <cstdint>

// Builds the row's visible cells and draws them in the colours of its role, then the marked
// cells again in the overlay colour, and copies the strip to the window. Requires what
// drawRow requires.
void prepareCellRow(int32_t row);
