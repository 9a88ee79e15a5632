// The glyph of any character in a font: the prebuilt Latin set, or a glyph rasterised at the
// character's first sight from the font's face or a fallback face and kept in a bounded cache.
#pragma once

#include "platform/posix/gdi_internal.h"

// A glyph ready to draw: its placement, its coverage and the cells it takes (0 for a
// combining mark, which is drawn over the cell before it; 2 for a wide glyph).
struct GlyphImage {
    const FontGlyph* glyph;
    const uint8_t* coverage;
    int cells;
};

// The cells a glyph takes in a text: a mark with no character before it takes one of its own.
inline int textCells(const GlyphImage& image, bool afterCharacter)
{
    return image.cells == 0 && !afterCharacter ? 1 : image.cells;
}

// The glyph of a character; characters no installed face has show the font's missing-glyph box.
GlyphImage fontGlyphImage(GdiFont* font, wchar_t character);

// Drops the cached glyphs of a font that is being released.
void forgetFontGlyphs(const GdiFont* font);
