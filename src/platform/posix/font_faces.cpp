// Fonts: the face is opened from its known file or found through fontconfig, and rasterised
// once with FreeType, when the font is created, for every character a row of bytes can hold
// (U+0000..U+00FF and Windows-1252); the face stays open for the other characters, cached at
// their first sight (font_glyphs.cpp). The "cell" of a font is its advance x its height; the
// baseline lies at the ascent below the cell's top.
#include <array>
#include <cmath>
#include <cstring>
#include <new>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/code_page_1252.h"
#include "platform/posix/font_glyphs.h"
#include "platform/posix/font_matching.h"
#include "platform/posix/gdi_internal.h"
#include "platform/posix/known_faces.h"
#include "platform/posix/utf8_paths.h"

namespace
{

// The characters of Windows-1252 bytes 0x80..0x9F that lie above U+00FF, in byte order.
constexpr std::array<wchar_t, FontExtraGlyphs> extraCharacters()
{
    std::array<wchar_t, FontExtraGlyphs> characters{};
    size_t count = 0;
    for (const wchar_t character : CodePage1252High)
        if (character > 0xFF)
            characters[count++] = character;
    return characters;
}
static_assert(codePage1252CharactersAboveLatin1() == FontExtraGlyphs);
constexpr std::array<wchar_t, FontExtraGlyphs> ExtraCharacters = extraCharacters();

constexpr int DefaultHeight = 18;
constexpr int BoldWeight = 600;

GdiFont fonts[GdiFontCapacity];
GdiFont stockFont{GdiSlot::Used, true, false, 0, 0, 0, nullptr, 0, 0, false, {}, nullptr};
bool stockTried = false;
FT_Library library = nullptr;

struct FaceRequest {
    int height;
    int width;
    int weight;
    bool italic;
    char family[256];
};

struct FaceFile {
    char path[4096];
    int index;
};

void copyText(char* to, size_t capacity, const char* from)
{
    size_t length = std::strlen(from);
    length = length < capacity - 1 ? length : capacity - 1;
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// The face name as UTF-8, cut at the buffer's end.
void faceNameUtf8(const wchar_t* face, char* out, size_t capacity)
{
    size_t at = 0;
    for (; face != nullptr && *face != L'\0'; ++face) {
        unsigned char bytes[4];
        const size_t n = encodeUtf8(*face, bytes);
        if (at + n >= capacity)
            break;
        std::memcpy(out + at, bytes, n);
        at += n;
    }
    out[at] = '\0';
}

// Asks fontconfig for a family; with `monoOnly` a proportional answer is refused unless it is
// the family that was asked for.
bool matchFace(const FaceRequest& request, const char* family, bool monoOnly, FaceFile& file)
{
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        request.weight >= BoldWeight ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPattern* match = bestFontMatch(pattern);
    if (match == nullptr)
        return false;
    FcChar8* path = nullptr;
    FcChar8* found = nullptr;
    int spacing = FC_PROPORTIONAL;
    int index = 0;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    bool named = FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
                 FcStrCmpIgnoreCase(found, reinterpret_cast<const FcChar8*>(family)) == 0;
    ok = ok && (!monoOnly || spacing >= FC_MONO || named);
    if (ok) {
        copyText(file.path, sizeof file.path, reinterpret_cast<const char*>(path));
        file.index = index;
    }
    FcPatternDestroy(match);
    return ok;
}

// Pixels per em that give the requested cell height (positive) or character height (negative).
unsigned emPixels(FT_Face face, int height)
{
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double extent = os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0
                        ? os2->usWinAscent + os2->usWinDescent
                        : face->ascender - face->descender;
    if (height < 0)
        return static_cast<unsigned>(-height);
    double em = std::round(height * face->units_per_EM / extent);
    return em < 1 ? 1 : static_cast<unsigned>(em);
}

int hintedAdvance(FT_Face face)
{
    if (FT_Load_Char(face, 'M', FT_LOAD_DEFAULT) != 0)
        return 0;
    return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}

// Sizes the face; width 0 keeps the 5:9 cell of the Courier metrics, so any fallback face
// keeps the column width the mouse code assumes.
bool sizeFace(FT_Face face, const FaceRequest& request, GdiFont& font)
{
    int height = request.height != 0 ? request.height : DefaultHeight;
    unsigned em = emPixels(face, height);
    if (FT_Set_Pixel_Sizes(face, 0, em) != 0)
        return false;
    double scale = static_cast<double>(em) / face->units_per_EM;
    font.ascent = static_cast<int>(std::ceil(face->ascender * scale));
    int descent = static_cast<int>(std::ceil(-face->descender * scale));
    font.height = height > 0 ? height : font.ascent + descent;
    font.ascent = font.ascent < font.height ? font.ascent : font.height;
    int natural = hintedAdvance(face);
    int wanted = request.width > 0 ? request.width : (font.height * 5 + 4) / 9;
    font.advance = wanted > 0 ? wanted : natural;
    if (natural > 0 && natural != font.advance) {
        auto xSize = static_cast<FT_F26Dot6>(std::lround(64.0 * em * font.advance / natural));
        FT_Set_Char_Size(face, xSize, static_cast<FT_F26Dot6>(em) * 64, 72, 72);
    }
    return font.advance > 0;
}

// Room for every glyph of the prebuilt set, from the face's bounding box at its size, so the
// set's later part goes into the same buffer without an allocation.
uint32_t coverageBound(FT_Face face)
{
    const FT_Size_Metrics& metrics = face->size->metrics;
    const long width = FT_MulFix(face->bbox.xMax - face->bbox.xMin, metrics.x_scale) / 64 + 2;
    const long height = FT_MulFix(face->bbox.yMax - face->bbox.yMin, metrics.y_scale) / 64 + 2;
    return static_cast<uint32_t>(FontGlyphCount * width * height);
}

// Renders one glyph into the font's coverage and records where it lies in the cell; a glyph
// with no room left stays blank.
void rasterise(FT_Face face, FT_UInt glyphIndex, GdiFont& font, FontGlyph& glyph)
{
    glyph = FontGlyph{0, 0, 0, 0, font.coverageSize};
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const uint32_t size = bitmap.width * bitmap.rows;
    if (size > font.coverageCapacity - font.coverageSize)
        return;
    glyph.left = static_cast<int16_t>(face->glyph->bitmap_left);
    glyph.top = static_cast<int16_t>(font.ascent - face->glyph->bitmap_top);
    glyph.width = static_cast<int16_t>(bitmap.width);
    glyph.rows = static_cast<int16_t>(bitmap.rows);
    uint8_t* out = font.coverage + font.coverageSize;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
            unsigned value =
                mono ? ((line[column / 8] >> (7 - column % 8)) & 1) * 255u : line[column];
            *out++ = static_cast<uint8_t>(value);
        }
    }
    font.coverageSize += size;
}

// Rasterises the glyphs first to end - 1 of the prebuilt set.
void rasteriseGlyphs(FT_Face face, GdiFont& font, int first, int end)
{
    for (int i = first; i < end; ++i) {
        FT_ULong character =
            i < FontLatinGlyphs ? static_cast<FT_ULong>(i)
            : i < FontMissingGlyph
                ? static_cast<FT_ULong>(ExtraCharacters[static_cast<size_t>(i - FontLatinGlyphs)])
                : 0;
        FT_UInt index = i == FontMissingGlyph ? 0 : FT_Get_Char_Index(face, character);
        if (index == 0 && i != FontMissingGlyph) {
            font.glyphs[i] = FontGlyph{0, 0, 0, 0, 0};
            continue;
        }
        rasterise(face, index, font, font.glyphs[i]);
    }
}

// ASCII and the missing-glyph box now; the rest of the set at the first sight of one of its
// characters (most logs hold none, and rasterising it was a tenth of the start).
bool rasteriseFirstGlyphs(FT_Face face, GdiFont& font)
{
    font.coverageCapacity = coverageBound(face);
    font.coverage = static_cast<uint8_t*>(::operator new(font.coverageCapacity + 1, std::nothrow));
    if (font.coverage == nullptr)
        return false;
    font.coverageSize = 0;
    rasteriseGlyphs(face, font, 0, FontAsciiGlyphs);
    rasteriseGlyphs(face, font, FontMissingGlyph, FontGlyphCount);
    font.laterGlyphsPending = true;
    return true;
}

void rasteriseLaterGlyphs(GdiFont& font)
{
    if (font.laterGlyphsPending && font.face != nullptr) {
        font.laterGlyphsPending = false;
        rasteriseGlyphs(font.face, font, FontAsciiGlyphs, FontMissingGlyph);
    }
}

bool ensureLibrary()
{
    if (library != nullptr)
        return true;
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        return false;
    }
    // The faces' own hinting in both directions, as the Windows rasteriser applies it:
    // stems land on whole pixels and rows of text stay crisp.
    FT_UInt classic = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library, "truetype", "interpreter-version", &classic);
    return true;
}

// Sizes and rasterises an opened face into font, which keeps it open for the characters
// rasterised at their first sight; a face that fails is closed.
bool finishFont(FT_Face face, const FaceRequest& request, GdiFont& font)
{
    if (sizeFace(face, request, font) && rasteriseFirstGlyphs(face, font)) {
        font.face = face;
        font.loaded = true;
        return true;
    }
    ::operator delete(font.coverage);
    font.coverage = nullptr;
    FT_Done_Face(face);
    return false;
}

// Opens a known family's face straight from its file; false when none of its files opens.
bool openKnownFace(const FaceRequest& request, FT_Face& face)
{
    const bool bold = request.weight >= BoldWeight;
    for (int candidate = 0;; ++candidate) {
        const char* path = knownFaceFile(request.family, bold, request.italic, candidate);
        if (path == nullptr)
            return false;
        if (FT_New_Face(library, path, 0, &face) == 0)
            return true;
    }
}

// Finds, sizes and rasterises the face: a known family from its file, otherwise through
// fontconfig, the named family first, then any monospace face.
bool loadFont(const FaceRequest& request, GdiFont& font)
{
    if (!ensureLibrary())
        return false;
    FT_Face face = nullptr;
    if (openKnownFace(request, face) && finishFont(face, request, font))
        return true;
    if (!FcInit())
        return false;
    const char* families[] = {request.family, "monospace"};
    for (const char* family : families) {
        FaceFile file{};
        if (family[0] != '\0' && matchFace(request, family, family == request.family, file) &&
            FT_New_Face(library, file.path, file.index, &face) == 0 &&
            finishFont(face, request, font))
            return true;
    }
    return false;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// fontconfig drops a block of its parsed configuration; the sanitizer builds must not report
// the library's own leak as ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif

GdiFont* gdiFont(HGDIOBJ object)
{
    if (object == &stockFont)
        return &stockFont;
    for (GdiFont& font : fonts)
        if (&font == object)
            return font.slot != GdiSlot::Free ? &font : nullptr;
    return nullptr;
}

GdiFont* fontStock()
{
    return &stockFont;
}

bool fontEnsureLoaded(GdiFont* font)
{
    if (font == &stockFont && !font->loaded && !stockTried) {
        stockTried = true;
        FaceRequest request{DefaultHeight, 0, 0, false, "Courier"};
        loadFont(request, stockFont);
    }
    return font->loaded;
}

const FontGlyph* fontPrebuiltGlyph(GdiFont* font, wchar_t character)
{
    auto code = static_cast<uint32_t>(character);
    if (code < FontAsciiGlyphs)
        return &font->glyphs[code];
    if (code < FontLatinGlyphs) {
        rasteriseLaterGlyphs(*font);
        return &font->glyphs[code];
    }
    // The extra characters end at the trade mark sign; CJK and the like need no search.
    if (code > 0x2122)
        return nullptr;
    for (int i = 0; i < FontExtraGlyphs; ++i) {
        if (ExtraCharacters[static_cast<size_t>(i)] == character) {
            rasteriseLaterGlyphs(*font);
            return &font->glyphs[FontLatinGlyphs + i];
        }
    }
    return nullptr;
}

void fontRelease(GdiFont* font)
{
    forgetFontGlyphs(font);
    if (font->face != nullptr)
        FT_Done_Face(font->face);
    ::operator delete(font->coverage);
    *font = GdiFont{};
}

HFONT CreateFontW(int height, int width, int, int, int weight, DWORD italic, DWORD, DWORD, DWORD,
                  DWORD, DWORD, DWORD, DWORD, LPCWSTR face)
{
    GdiFont* font = nullptr;
    for (GdiFont& candidate : fonts) {
        if (candidate.slot == GdiSlot::Free) {
            font = &candidate;
            break;
        }
    }
    if (font == nullptr)
        return nullptr;
    FaceRequest request{height, width, weight, italic != 0, {}};
    faceNameUtf8(face, request.family, sizeof request.family);
    *font = GdiFont{};
    if (!loadFont(request, *font)) {
        fontRelease(font);
        return nullptr;
    }
    font->slot = GdiSlot::Used;
    return reinterpret_cast<HFONT>(font);
}
