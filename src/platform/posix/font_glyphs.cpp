// Glyphs beyond the prebuilt Latin set: rasterised once, at a character's first sight, from
// the font's own face or else from a fallback face that fontconfig names for that character
// (a monospace family preferred), and kept in a fixed cache, so later paints only look up.
// The cache and its coverage pool are static: nothing is allocated for them; when either is
// full the cache starts over. A fallback glyph takes one cell, or two when it is wider than
// 1.4 cells (the East Asian wide characters, an em wide), centred in them.
#include <cstring>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/posix/font_glyphs.h"
#include "platform/posix/font_matching.h"

namespace
{

constexpr int CacheSlots = 4096; // a power of two
constexpr int CacheFill = CacheSlots * 3 / 4;
constexpr uint32_t PoolBytes = 4u << 20;
constexpr int FallbackCapacity = 6;

struct CachedGlyph {
    const GdiFont* font; // null: a free slot
    wchar_t character;
    int cells;
    FontGlyph glyph;
    const uint8_t* coverage;
};

struct FallbackFace {
    FT_Face face;
    char path[4096];
    int index;
};

CachedGlyph cache[CacheSlots];
int cacheUsed = 0;
uint8_t pool[PoolBytes];
uint32_t poolUsed = 0;
FallbackFace fallbacks[FallbackCapacity];
int fallbackCount = 0;
// Blocks of 256 code points for which fontconfig named no new face: not asked again, so a
// page of characters no installed face has costs at most one query per block.
constexpr uint32_t BlockCount = 0x110000 / 256;
uint8_t blockAsked[BlockCount / 8];
FT_Library library = nullptr;

// Combining marks, which the text drawing puts over the character before them.
bool isCombiningMark(uint32_t code)
{
    struct Range {
        uint32_t first;
        uint32_t last;
    };
    constexpr Range marks[] = {
        {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
        {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x1AB0, 0x1AFF},
        {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};
    for (const Range& range : marks)
        if (code >= range.first && code <= range.last)
            return true;
    return false;
}

void clearCache()
{
    for (CachedGlyph& entry : cache)
        entry.font = nullptr;
    cacheUsed = 0;
    poolUsed = 0;
}

CachedGlyph* findSlot(const GdiFont* font, wchar_t character)
{
    auto hash = static_cast<uint32_t>(character) * 2654435761u;
    hash ^= static_cast<uint32_t>(reinterpret_cast<uintptr_t>(font) >> 4);
    for (uint32_t probe = 0;; ++probe) {
        CachedGlyph& entry = cache[(hash + probe) & (CacheSlots - 1)];
        if (entry.font == nullptr || (entry.font == font && entry.character == character))
            return &entry;
    }
}

// Sizes a fallback face at the font's own pixels per em, so its glyphs match the font's.
void sizeForFont(FT_Face face, const GdiFont& font)
{
    FT_UInt em = font.face != nullptr ? font.face->size->metrics.y_ppem : 0;
    FT_Set_Pixel_Sizes(face, 0, em > 0 ? em : static_cast<FT_UInt>(font.height));
}

// Renders a glyph into the pool and places it in its cells; false when the pool is full.
bool rasterise(FT_Face face, FT_UInt index, const GdiFont& font, bool mark, CachedGlyph& entry)
{
    entry.glyph = FontGlyph{0, 0, 0, 0, 0};
    entry.coverage = pool;
    entry.cells = mark ? 0 : 1;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return true;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const uint32_t size = bitmap.width * bitmap.rows;
    if (size > PoolBytes - poolUsed)
        return false;
    const int advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    if (!mark && advance * 5 > font.advance * 7)
        entry.cells = 2;
    const int slot = (entry.cells == 0 ? 1 : entry.cells) * font.advance;
    const int left = mark ? (slot - static_cast<int>(bitmap.width)) / 2
                          : face->glyph->bitmap_left + (slot - advance) / 2;
    entry.glyph.left = static_cast<int16_t>(left);
    entry.glyph.top = static_cast<int16_t>(font.ascent - face->glyph->bitmap_top);
    entry.glyph.width = static_cast<int16_t>(bitmap.width);
    entry.glyph.rows = static_cast<int16_t>(bitmap.rows);
    uint8_t* out = pool + poolUsed;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
            *out++ = mono ? static_cast<uint8_t>(((line[column / 8] >> (7 - column % 8)) & 1) * 255)
                          : line[column];
        }
    }
    entry.coverage = pool + poolUsed;
    poolUsed += size;
    return true;
}

// Opens the face fontconfig names for a character, preferring a monospace family; null when
// no installed face has it or the fallback list is full.
FT_Face queryFallbackFor(wchar_t character)
{
    if (fallbackCount == FallbackCapacity ||
        (library == nullptr && FT_Init_FreeType(&library) != 0))
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    if (pattern == nullptr || wanted == nullptr) {
        FcPatternDestroy(pattern);
        FcCharSetDestroy(wanted);
        return nullptr;
    }
    FcCharSetAddChar(wanted, static_cast<FcChar32>(character));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcCharSetDestroy(wanted);
    FcPattern* match = bestFontMatch(pattern);
    if (match == nullptr)
        return nullptr;
    FcChar8* path = nullptr;
    FcCharSet* covered = nullptr;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FT_Face face = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch &&
        FcCharSetHasChar(covered, static_cast<FcChar32>(character))) {
        for (int i = 0; i < fallbackCount; ++i)
            if (fallbacks[i].index == index &&
                std::strcmp(fallbacks[i].path, reinterpret_cast<const char*>(path)) == 0)
                path = nullptr; // already open, yet without this character
        if (path != nullptr && std::strlen(reinterpret_cast<const char*>(path)) < 4096 &&
            FT_New_Face(library, reinterpret_cast<const char*>(path), index, &face) == 0) {
            FallbackFace& fallback = fallbacks[fallbackCount++];
            fallback.face = face;
            fallback.index = index;
            std::strcpy(fallback.path, reinterpret_cast<const char*>(path));
        }
    }
    FcPatternDestroy(match);
    return face;
}

// A face for a character that no open face has, asked of fontconfig once per block.
FT_Face openFallbackFor(wchar_t character)
{
    const auto block = static_cast<uint32_t>(character) / 256;
    if (block >= BlockCount || (blockAsked[block / 8] & (1u << (block % 8))) != 0)
        return nullptr;
    FT_Face face = queryFallbackFor(character);
    if (face == nullptr)
        blockAsked[block / 8] = static_cast<uint8_t>(blockAsked[block / 8] | (1u << (block % 8)));
    return face;
}

// The face that has a character: the font's own, an open fallback, or a newly found one.
FT_Face faceFor(const GdiFont& font, wchar_t character, FT_UInt& index)
{
    auto code = static_cast<FT_ULong>(character);
    if (font.face != nullptr && (index = FT_Get_Char_Index(font.face, code)) != 0)
        return font.face;
    for (int i = 0; i < fallbackCount; ++i)
        if ((index = FT_Get_Char_Index(fallbacks[i].face, code)) != 0)
            return fallbacks[i].face;
    FT_Face face = openFallbackFor(character);
    if (face != nullptr && (index = FT_Get_Char_Index(face, code)) != 0)
        return face;
    return nullptr;
}

// Fills a new cache entry for a character at its first sight.
void rasteriseEntry(const GdiFont& font, wchar_t character, CachedGlyph& entry)
{
    FT_UInt index = 0;
    FT_Face face = faceFor(font, character, index);
    const bool mark = isCombiningMark(static_cast<uint32_t>(character));
    if (face != nullptr) {
        if (face != font.face)
            sizeForFont(face, font);
        if (rasterise(face, index, font, mark, entry))
            return;
    }
    entry.glyph = font.glyphs[FontMissingGlyph];
    entry.coverage = font.coverage;
    entry.cells = 1;
}

} // namespace

GlyphImage fontGlyphImage(GdiFont* font, wchar_t character)
{
    if (const FontGlyph* prebuilt = fontPrebuiltGlyph(font, character))
        return {prebuilt, font->coverage, 1};
    CachedGlyph* entry = findSlot(font, character);
    if (entry->font == nullptr) {
        if (cacheUsed >= CacheFill || PoolBytes - poolUsed < 4096) {
            clearCache();
            entry = findSlot(font, character);
        }
        rasteriseEntry(*font, character, *entry);
        entry->font = font;
        entry->character = character;
        ++cacheUsed;
    }
    return {&entry->glyph, entry->coverage, entry->cells};
}

void forgetFontGlyphs(const GdiFont* font)
{
    for (const CachedGlyph& entry : cache) {
        if (entry.font == font) {
            clearCache();
            return;
        }
    }
}
