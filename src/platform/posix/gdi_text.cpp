// Single-line text drawing with cached glyphs of a fixed-pitch font. Every character takes one
// cell, '&' too: the core always asks for DT_NOPREFIX. A wide glyph of a fallback face takes
// two, a combining mark none: it is drawn over the cell before it. The text is left-aligned
// or centred, top-aligned and clipped to the rectangle. Opaque mode fills each cell with the
// background colour first; glyphs blend the text colour over the pixels by their coverage.
#include <algorithm>
#include <cwchar>

#include "platform/posix/font_glyphs.h"
#include "platform/posix/gdi_internal.h"

namespace
{

struct Clip {
    int left;
    int top;
    int right;
    int bottom;
};

int textCellCount(GdiFont* font, const wchar_t* text, int count)
{
    int cells = 0;
    for (int at = 0; at < count; ++at)
        cells += textCells(fontGlyphImage(font, text[at]), at > 0);
    return cells;
}

uint32_t blend(uint32_t under, COLORREF ink, unsigned coverage)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        unsigned a = (under >> shift) & 0xFF;
        unsigned b = (ink >> shift) & 0xFF;
        unsigned mixed = (a * (255 - coverage) + b * coverage + 127) / 255;
        result |= mixed << shift;
    }
    return result;
}

void fillCells(const Surface* target, const Clip& clip, int x, int y, int width, int height,
               COLORREF color)
{
    int left = std::max(x, clip.left);
    int right = std::min(x + width, clip.right);
    int top = std::max(y, clip.top);
    int bottom = std::min(y + height, clip.bottom);
    for (int row = top; row < bottom; ++row) {
        uint32_t* pixels = target->pixels + static_cast<std::ptrdiff_t>(row) * target->width;
        std::fill(pixels + left, pixels + std::max(left, right), color);
    }
}

void drawGlyph(const Surface* target, const Clip& clip, const GlyphImage& image, int x, int y,
               COLORREF ink)
{
    const FontGlyph& glyph = *image.glyph;
    int left = x + glyph.left;
    int top = y + glyph.top;
    int fromX = std::max(left, clip.left);
    int toX = std::min(left + glyph.width, clip.right);
    int fromY = std::max(top, clip.top);
    int toY = std::min(top + glyph.rows, clip.bottom);
    for (int row = fromY; row < toY; ++row) {
        const uint8_t* coverage =
            image.coverage + glyph.offset + static_cast<std::ptrdiff_t>(row - top) * glyph.width;
        uint32_t* pixels = target->pixels + static_cast<std::ptrdiff_t>(row) * target->width;
        for (int column = fromX; column < toX; ++column) {
            unsigned amount = coverage[column - left];
            if (amount == 255)
                pixels[column] = ink;
            else if (amount != 0)
                pixels[column] = blend(pixels[column], ink, amount);
        }
    }
}

} // namespace

int DrawTextW(HDC handle, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    GdiDc* dc = gdiDc(handle);
    if (dc == nullptr || text == nullptr || rect == nullptr)
        return 0;
    GdiFont* font = dc->font;
    if (!fontEnsureLoaded(font))
        return 0;
    if (count < 0)
        count = static_cast<int>(std::wcslen(text));
    const int textWidth = textCellCount(font, text, count) * font->advance;
    int x = rect->left;
    if ((format & DT_CENTER) != 0)
        x += (rect->right - rect->left - textWidth) / 2;
    int y = rect->top;
    const Surface* target = gdiTarget(dc);
    Clip clip{std::max<int>(rect->left, 0), std::max<int>(rect->top, 0),
              std::min<int>(rect->right, target->width),
              std::min<int>(rect->bottom, target->height)};
    // The cells are filled before any glyph, so a glyph that overhangs its cell stays whole.
    if (dc->backMode == OPAQUE)
        fillCells(target, clip, x, y, textWidth, font->height, dc->backColor);
    int cellLeft = x; // the cell a combining mark is drawn over
    for (int at = 0; at < count; ++at) {
        const GlyphImage image = fontGlyphImage(font, text[at]);
        const int cells = textCells(image, at > 0);
        if (cells > 0) {
            if (x >= clip.right)
                break;
            cellLeft = x;
        }
        drawGlyph(target, clip, image, cellLeft, y, dc->textColor);
        x += cells * font->advance;
    }
    return font->height;
}

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size)
{
    GdiDc* dc = gdiDc(handle);
    if (dc == nullptr || text == nullptr || size == nullptr || count < 0 ||
        !fontEnsureLoaded(dc->font))
        return FALSE;
    size->cx = textCellCount(dc->font, text, count) * dc->font->advance;
    size->cy = dc->font->height;
    return TRUE;
}
