// Measuring text in the font of a DC, as the POSIX layer's fonts lay it out.
#pragma once

#include "platform/posix/api_types.h"

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

// The size count characters take in the DC's font: their cells, a wide glyph of a fallback
// face two and a combining mark none, by the cell height.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
