// Shared records of the GDI layer: DCs, pens, brushes, bitmaps and fonts live in fixed pools,
// and a handle is the address of its pool slot. A "target" is the surface a DC draws into: the
// selected bitmap of a memory DC or the backing store of a window DC. A "cell" is one character
// box of a fixed-pitch font (advance x height).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/posix/layer_api.h"
#include "platform/posix/surface.h"

// Glyphs rasterised with the font: U+0000..U+00FF, then the Windows-1252 characters above
// U+00FF, then the face's missing-glyph box for characters no installed face has. ASCII and
// the box are rasterised when the font is made, the rest of the set at the first sight of one
// of its characters. Other characters are cached at their first sight (font_glyphs.h).
constexpr int FontAsciiGlyphs = 128;
constexpr int FontLatinGlyphs = 256;
constexpr int FontExtraGlyphs = 27;
constexpr int FontMissingGlyph = FontLatinGlyphs + FontExtraGlyphs;
constexpr int FontGlyphCount = FontMissingGlyph + 1;

// An object's life: free slot, in use, or deleted while still selected (freed on deselection).
enum class GdiSlot : uint8_t { Free, Used, Doomed };

struct GdiPen {
    GdiSlot slot;
    bool stock;
    int width;
    COLORREF color;
};

struct GdiBrush {
    GdiSlot slot;
    bool stock;
    COLORREF color;
};

struct GdiBitmap {
    GdiSlot slot;
    bool stock;
    int selectedBy; // index of the DC holding it, or -1
    Surface surface;
};

// Coverage of one glyph (0..255 per pixel), placed relative to the cell's top-left corner.
struct FontGlyph {
    int16_t left;
    int16_t top;
    int16_t width;
    int16_t rows;
    uint32_t offset; // into the font's coverage buffer
};

struct FT_FaceRec_;

struct GdiFont {
    GdiSlot slot;
    bool stock;
    bool loaded;
    int advance;
    int height;
    int ascent;
    uint8_t* coverage;
    uint32_t coverageSize;
    uint32_t coverageCapacity;
    // The set beyond ASCII is still to be rasterised.
    bool laterGlyphsPending;
    FontGlyph glyphs[FontGlyphCount];
    FT_FaceRec_* face; // kept open for the characters rasterised at their first sight
};

struct GdiDc {
    bool used;
    Surface* window; // backing store of a window DC, null for a memory DC
    GdiPen* pen;
    GdiBrush* brush;
    GdiBitmap* bitmap;
    GdiFont* font;
    COLORREF textColor;
    COLORREF backColor;
    int backMode;
    POINT position;
};

// Handle checks: the slot behind a handle, or null when the handle is none of ours.
GdiDc* gdiDc(HDC dc);
GdiPen* gdiPen(HGDIOBJ object);
GdiBrush* gdiBrush(HGDIOBJ object);
GdiBitmap* gdiBitmap(HGDIOBJ object);
GdiFont* gdiFont(HGDIOBJ object);

// The surface a DC draws into (never null for a valid DC).
const Surface* gdiTarget(const GdiDc* dc);

// Fonts: the stock font (loaded on first use), the glyph of a character of the font's prebuilt
// set (null for a character outside it; the first beyond ASCII rasterises the rest of the
// set), releasing a font.
GdiFont* fontStock();
bool fontEnsureLoaded(GdiFont* font);
const FontGlyph* fontPrebuiltGlyph(GdiFont* font, wchar_t character);
void fontRelease(GdiFont* font);
