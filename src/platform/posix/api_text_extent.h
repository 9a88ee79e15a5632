// Measuring text in the font of a DC, for the POSIX layer; included at the end of api.h.
#pragma once

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

// The size count characters take in the DC's font: their cells, a wide glyph of a fallback
// face two and a combining mark none, by the cell height.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
