// GDI on pixel buffers: object selection, rectangles, lines, text cells and glyphs (fallback
// faces, wide glyphs and marks included), block copies, and no heap use in a paint-like cycle
// once its buffers exist and its glyphs were seen.
// A "canvas" is a memory DC with a fresh bitmap selected into it.
#include <atomic>
#include <cstdlib>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/posix/surface.h"

namespace
{

// The tests draw through GDI calls and then read the pixels straight from the surface behind the
// bitmap, so most checks compare exact values at chosen coordinates. Canvas supplies the DC and
// bitmap, probes name single pixels, and spanOf turns a row into a column range, which is how text
// cells are measured. The replaced allocation operators add to the counter declared here, and two
// tests compare its value before and after their drawing. One font, made on first use, is shared
// by most of the text tests.
std::atomic<long> allocations{0};

constexpr COLORREF Black = 0x00000000;
constexpr COLORREF White = 0x00FFFFFF;
// COLORREF keeps red in the lowest byte and blue in the third. Surfaces hold the same layout, so
// pixels are compared with these constants without conversion.
constexpr COLORREF Red = 0x000000FF;
constexpr COLORREF Green = 0x0000FF00;
constexpr COLORREF Blue = 0x00FF0000;

// The font is created by the first call and kept for the rest of the program, so tests must not
// delete it. A failed creation is kept as well, which is why several tests check for null first.
HFONT courier()
{
    static HFONT font =
        CreateFontW(18, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, L"Courier");
    return font;
}

// Owns its DC and bitmap. Copying is disabled because two destructors would otherwise release the
// same handles.
struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ oldBitmap;
    int width;

    // Members are initialised in declaration order, so dc must stay declared before bitmap, and
    // bitmap before oldBitmap: each initialiser uses the ones ahead of it.
    Canvas(int w, int h)
        : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(dc, w, h)),
          oldBitmap(SelectObject(dc, bitmap)), width(w)
    {
    }
    ~Canvas()
    {
        // Putting the previous bitmap back first means the canvas's own bitmap is no longer
        // selected when it is deleted.
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    uint32_t* pixels() const { return bitmapSurface(bitmap)->pixels; }
    // Rows follow each other without padding: in a canvas 10 wide, (3, 2) is element 23. There is
    // no range check, so callers keep x and y inside the bitmap.
    uint32_t at(int x, int y) const { return pixels()[y * width + x]; }
    void fill(COLORREF color) const
    {
        const Surface* s = bitmapSurface(bitmap);
        std::fill(s->pixels, s->pixels + s->width * s->height, color);
    }
};

// The expected value is a raw pixel; the block-copy tests use small numbers here instead of
// colours.
struct Probe {
    int x;
    int y;
    COLORREF expected;
};

void expectProbes(const Canvas& canvas, const std::vector<Probe>& probes)
{
    for (const Probe& p : probes) {
        EXPECT_EQ(canvas.at(p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
    }
}

// Columns of row `y` holding `color`, as a half-open range (first, last + 1); (0, 0) if none.
std::pair<int, int> spanOf(const Canvas& canvas, int y, COLORREF color)
{
    // -1 means the colour has not been seen yet. The first match fixes the start and each later
    // one moves the end, so matches at 3 and 7 give (3, 8) and gaps between them go unnoticed.
    int first = -1;
    int last = -1;
    for (int x = 0; x < canvas.width; ++x) {
        if (canvas.at(x, y) == color) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

} // namespace

// Counts every allocation of the program so the steady-state test can see them. The pairs
// forward to malloc and free, which GCC flags once it inlines them into the same function.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size)
{
    // Counted before malloc runs, so a failed attempt counts too. Code that calls malloc directly
    // does not pass through here and stays uncounted.
    ++allocations;
    // malloc(0) may return null, which would look like exhaustion; asking for one byte keeps a
    // zero-sized new non-null.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    // Forwarding to the single-object form counts an array allocation exactly once.
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    // The non-throwing form reports exhaustion by returning null.
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return ::operator new(size, tag);
}
// The forms of delete below all end in free, matching the malloc behind each replaced new.
// Releases leave the counter alone, so it only grows.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

TEST(GdiObjects, SelectReturnsThePreviousObjectOfEachKind)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 3);
    HPEN pen = CreatePen(PS_SOLID, 1, Red);
    HBRUSH brush = CreateSolidBrush(Green);
    ASSERT_NE(courier(), nullptr);

    // A new DC already holds a default object of each kind, so none of these four selections may
    // return null.
    HGDIOBJ defaultPen = SelectObject(dc, pen);
    HGDIOBJ defaultBrush = SelectObject(dc, brush);
    HGDIOBJ defaultBitmap = SelectObject(dc, bitmap);
    HGDIOBJ defaultFont = SelectObject(dc, courier());
    for (HGDIOBJ stock : {defaultPen, defaultBrush, defaultBitmap, defaultFont}) {
        EXPECT_NE(stock, nullptr);
    }
    // Selecting the defaults again hands back the test's own objects and leaves none of them in
    // the DC, so the deletions further down take effect at once.
    EXPECT_EQ(SelectObject(dc, defaultPen), pen);
    EXPECT_EQ(SelectObject(dc, defaultBrush), brush);
    EXPECT_EQ(SelectObject(dc, defaultFont), courier());
    EXPECT_EQ(SelectObject(dc, defaultBitmap), bitmap);
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    // Each setter returns the value it replaces, so the first call of a pair checks the default
    // and the second checks that the first one took hold.
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetTextColor(dc, Red), Black);
    EXPECT_EQ(SetTextColor(dc, Blue), Red);
    EXPECT_EQ(SetBkColor(dc, Green), White);
    EXPECT_EQ(SetBkColor(dc, Blue), Green);

    const Surface* pixels = bitmapSurface(bitmap);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 4);
    EXPECT_EQ(pixels->height, 3);
    // A new bitmap starts out black in all 4 * 3 = 12 pixels; many probes in later tests rely on
    // that to recognise untouched places.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(pixels->pixels[i], Black);
    }
    EXPECT_EQ(DeleteObject(pen), TRUE);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    // Once deleted, the handle no longer leads to a surface, and deleting the pen a second time
    // fails instead of releasing something twice.
    EXPECT_EQ(bitmapSurface(bitmap), nullptr);
    EXPECT_EQ(DeleteObject(pen), FALSE);
    EXPECT_EQ(DeleteDC(dc), TRUE);
}

TEST(GdiObjects, BitmapBelongsToOneDcAtATime)
{
    Canvas first(2, 2);
    HDC other = CreateCompatibleDC(first.dc);
    // The canvas still holds this bitmap, so the second DC is refused it, with null as the answer.
    EXPECT_EQ(SelectObject(other, first.bitmap), nullptr);
    DeleteDC(other);
}

// Deleting a bitmap before its DC (the usual order at the end of a paint) must not leak pool
// slots: a thousand cycles exceed every pool many times over.
TEST(GdiObjects, ObjectsDeletedWhileSelectedAreFreedWithTheirDc)
{
    for (int i = 0; i < 1000; ++i) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 2);
        HPEN pen = CreatePen(PS_SOLID, 1, Red);
        HBRUSH brush = CreateSolidBrush(Blue);
        // An exhausted pool would show as a null handle, and the message then gives the cycle in
        // which it ran out.
        ASSERT_NE(dc, nullptr) << i;
        ASSERT_NE(bitmap, nullptr) << i;
        ASSERT_NE(pen, nullptr) << i;
        ASSERT_NE(brush, nullptr) << i;
        SelectObject(dc, bitmap);
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        // All three objects are still selected here. Deletion has to wait for the DC, because the
        // rectangle below draws with this pen and brush and the check reads this bitmap.
        DeleteObject(bitmap);
        DeleteObject(pen);
        DeleteObject(brush);
        Rectangle(dc, 0, 0, 8, 2);
        // An 8 by 2 rectangle has no inside, so pixel 0 is outline and takes the pen's colour.
        EXPECT_EQ(bitmapSurface(bitmap)->pixels[0], Red);
        DeleteDC(dc);
    }
}

TEST(GdiDrawing, RectangleFillsInsideAndOutlinesWithThePen)
{
    struct Case {
        const char* name;
        int width;
        RECT rect;
        std::vector<Probe> probes;
    };
    // Right and bottom are exclusive: {2, 1, 8, 6} covers columns 2 to 7 and rows 1 to 5, with the
    // brush filling 3 to 6 and 2 to 4. In the clipped case the left and top edges lie off the
    // surface, so (0, 0) shows the brush, while column 3 and row 2 still show the pen.
    const std::vector<Case> cases = {
        {"plain",
         1,
         {2, 1, 8, 6},
         {{2, 1, Red},
          {7, 1, Red},
          {2, 5, Red},
          {7, 5, Red},
          {3, 2, Green},
          {6, 4, Green},
          {8, 3, Black},
          {4, 6, Black},
          {1, 3, Black},
          {4, 0, Black}}},
        {"corners given in reverse",
         1,
         {8, 6, 2, 1},
         {{2, 1, Red}, {7, 5, Red}, {3, 2, Green}, {8, 5, Black}, {7, 6, Black}}},
        {"two pixels: outline only", 1, {0, 0, 2, 2}, {{0, 0, Red}, {1, 1, Red}, {2, 0, Black}}},
        {"clipped at the surface",
         1,
         {-5, -5, 4, 3},
         {{0, 0, Green}, {2, 1, Green}, {3, 0, Red}, {0, 2, Red}, {4, 0, Black}, {0, 3, Black}}},
        {"wide pen draws inside the frame",
         2,
         {1, 1, 9, 7},
         {{1, 1, Red},
          {2, 2, Red},
          {3, 3, Green},
          {6, 4, Green},
          {7, 5, Red},
          {8, 6, Red},
          {9, 6, Black},
          {0, 0, Black}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(10, 8);
        HPEN pen = CreatePen(PS_SOLID, c.width, Red);
        HBRUSH brush = CreateSolidBrush(Green);
        HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
        HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
        // A pen of width 2 takes both of its pixels from the inside: {1, 1, 9, 7} gets red in
        // columns 1, 2, 7 and 8, which leaves columns 3 to 6 and rows 3 to 4 for the brush.
        EXPECT_EQ(Rectangle(canvas.dc, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom), TRUE);
        expectProbes(canvas, c.probes);
        // SelectObject returns the object it displaces, so this one expression takes the pen out
        // of the DC and then deletes it.
        DeleteObject(SelectObject(canvas.dc, oldPen));
        DeleteObject(SelectObject(canvas.dc, oldBrush));
    }
}

TEST(GdiDrawing, DefaultObjectsDrawABlackFrameAroundWhite)
{
    Canvas canvas(4, 4);
    // On a new, black bitmap a black frame could not be told from pixels never drawn, hence the
    // blue ground.
    canvas.fill(Blue);
    Rectangle(canvas.dc, 0, 0, 4, 4);
    expectProbes(canvas, {{0, 0, Black}, {3, 3, Black}, {1, 1, White}, {2, 2, White}});
}

TEST(GdiDrawing, LinesStopBeforeTheirEndPoint)
{
    struct Case {
        const char* name;
        POINT from;
        POINT to;
        std::vector<Probe> probes;
    };
    // The start point is painted and the end point is not, whichever way the line runs: from (1,
    // 2) to (6, 2) columns 1 to 5 turn red, and from (6, 1) to (2, 1) columns 6 down to 3. Equal
    // points therefore paint nothing.
    const std::vector<Case> cases = {
        {"rightward", {1, 2}, {6, 2}, {{1, 2, Red}, {5, 2, Red}, {6, 2, Black}, {0, 2, Black}}},
        {"leftward", {6, 1}, {2, 1}, {{6, 1, Red}, {3, 1, Red}, {2, 1, Black}, {7, 1, Black}}},
        {"downward", {3, 0}, {3, 4}, {{3, 0, Red}, {3, 3, Red}, {3, 4, Black}}},
        {"upward", {4, 5}, {4, 1}, {{4, 5, Red}, {4, 2, Red}, {4, 1, Black}}},
        {"diagonal",
         {0, 0},
         {4, 4},
         {{0, 0, Red}, {1, 1, Red}, {3, 3, Red}, {4, 4, Black}, {1, 0, Black}}},
        {"off the surface", {-3, 1}, {20, 1}, {{0, 1, Red}, {7, 1, Red}}},
        {"one point is nothing", {2, 2}, {2, 2}, {{2, 2, Black}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(8, 6);
        HPEN pen = CreatePen(PS_SOLID, 1, Red);
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        MoveToEx(canvas.dc, c.from.x, c.from.y, nullptr);
        LineTo(canvas.dc, c.to.x, c.to.y);
        expectProbes(canvas, c.probes);
        DeleteObject(SelectObject(canvas.dc, old));
    }
}

TEST(GdiDrawing, LineToContinuesFromItsEndPoint)
{
    Canvas canvas(8, 6);
    HPEN pen = CreatePen(PS_SOLID, 1, Red);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    POINT previous{-1, -1};
    MoveToEx(canvas.dc, 1, 1, nullptr);
    LineTo(canvas.dc, 5, 1);
    // The first line stops at column 4 but leaves the position at (5, 1), so this one paints that
    // corner itself and goes down to row 3.
    LineTo(canvas.dc, 5, 4);
    // The position handed back is (5, 4), the end point of the last line, although that pixel was
    // never painted.
    MoveToEx(canvas.dc, 0, 5, &previous);
    EXPECT_EQ(previous.x, 5);
    EXPECT_EQ(previous.y, 4);
    expectProbes(canvas, {{4, 1, Red}, {5, 1, Red}, {5, 3, Red}, {5, 4, Black}});
    DeleteObject(SelectObject(canvas.dc, old));
}

TEST(GdiDrawing, BitBltCopiesTheOverlapOfBothSurfaces)
{
    // Each source pixel has its own value, so a target pixel tells where it came from: 25 is 1 + 4
    // + 20, source pixel (4, 2). A 0 means nothing was copied there.
    struct Case {
        const char* name;
        int x, y, width, height, sourceX, sourceY;
        std::vector<Probe> probes; // source pixel (x, y) holds 1 + x + 10 y
    };
    // Clipping on one side must shift the other side equally. With the target at -1, column 0
    // receives source column 1, value 2; with the source at (-1, -1) and the target at (2, 2),
    // source pixel (0, 0) lands on (3, 3).
    const std::vector<Case> cases = {
        {"inside", 1, 1, 3, 2, 2, 1, {{1, 1, 13}, {3, 2, 25}, {4, 1, 0}, {1, 3, 0}, {0, 0, 0}}},
        {"target left of the surface", -1, 0, 3, 1, 0, 0, {{0, 0, 2}, {1, 0, 3}, {2, 0, 0}}},
        {"source past its right and bottom",
         0,
         0,
         4,
         4,
         4,
         2,
         {{0, 0, 25}, {1, 1, 36}, {2, 0, 0}, {0, 2, 0}}},
        {"source above and left of its surface",
         2,
         2,
         3,
         3,
         -1,
         -1,
         {{3, 3, 1}, {4, 4, 12}, {2, 2, 0}, {2, 3, 0}, {3, 2, 0}}},
        {"target past its right edge", 3, 0, 6, 1, 0, 0, {{3, 0, 1}, {4, 0, 2}}},
        {"nothing overlaps", 9, 9, 2, 2, 0, 0, {{4, 4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Source and target differ in width and height, so using one surface's dimensions for the
        // other would move pixels away from the probed places.
        Canvas source(6, 4);
        Canvas target(5, 5);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                source.pixels()[y * 6 + x] = static_cast<uint32_t>(1 + x + 10 * y);
            }
        }
        // A copy clipped down to nothing still counts as a success.
        EXPECT_EQ(BitBlt(target.dc, c.x, c.y, c.width, c.height, source.dc, c.sourceX, c.sourceY,
                         SRCCOPY),
                  TRUE);
        expectProbes(target, c.probes);
    }
}

// A copy within one surface reads every source pixel before it is overwritten.
TEST(GdiDrawing, BitBltWithinOneSurfaceMovesItsPixels)
{
    struct Case {
        const char* name;
        int x, y, sourceX, sourceY;
        std::vector<Probe> probes; // pixel (x, y) starts as 1 + x + 10 y
    };
    // Moving down by one row puts 21, the start of row 2, into row 3. A plain top-to-bottom copy
    // would carry row 0 through the whole surface and leave 1 there; moving right has the same
    // trap with columns.
    const std::vector<Case> cases = {
        {"down", 0, 1, 0, 0, {{0, 1, 1}, {2, 2, 13}, {0, 3, 21}, {3, 3, 24}}},
        {"up", 0, 0, 0, 1, {{0, 0, 11}, {3, 1, 24}, {0, 2, 31}}},
        {"right", 1, 0, 0, 0, {{1, 0, 1}, {3, 0, 3}, {3, 2, 23}}},
        {"left", 0, 0, 1, 0, {{0, 0, 2}, {2, 0, 4}, {2, 3, 34}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(4, 4);
        for (int i = 0; i < 16; ++i) {
            canvas.pixels()[i] = static_cast<uint32_t>(1 + i % 4 + 10 * (i / 4));
        }
        // The copy asks for all 4 by 4 pixels although the shift pushes one row or column outside,
        // so clipping is exercised together with the overlap.
        BitBlt(canvas.dc, c.x, c.y, 4, 4, canvas.dc, c.sourceX, c.sourceY, SRCCOPY);
        expectProbes(canvas, c.probes);
    }
}

TEST(GdiDrawing, BitBltReachesAWindowStoreAndRefusesOtherOperations)
{
    Canvas strip(4, 2);
    strip.fill(Red);
    uint32_t store[6 * 4] = {};
    // The surface points at the local array and owns nothing, so the array has to outlive the DC
    // opened on it.
    Surface window{store, 6, 4};
    HDC dc = openWindowDc(&window);
    ASSERT_NE(dc, nullptr);
    // With an operation other than SRCCOPY the call fails before touching the target: store[6] is
    // pixel (0, 1), the first one it would have written.
    EXPECT_EQ(BitBlt(dc, 0, 1, 4, 2, strip.dc, 0, 0, 0x00EE0086), FALSE);
    EXPECT_EQ(store[6], Black);
    // The 4 by 2 strip lands on columns 1 to 4 of rows 1 and 2. The next checks take its first and
    // last pixel, then the neighbours just past its right edge and its bottom.
    EXPECT_EQ(BitBlt(dc, 1, 1, 4, 2, strip.dc, 0, 0, SRCCOPY), TRUE);
    EXPECT_EQ(store[6 + 1], Red);
    EXPECT_EQ(store[2 * 6 + 4], Red);
    EXPECT_EQ(store[6 + 5], Black);
    EXPECT_EQ(store[3 * 6 + 1], Black);
    closeWindowDc(dc);
}

TEST(GdiText, OpaqueTextFillsEveryCellCentredInTheRectangle)
{
    Canvas canvas(900, 18);
    ASSERT_NE(courier(), nullptr);
    SelectObject(canvas.dc, courier());
    SetBkColor(canvas.dc, 0x00FFAAAA);
    SetTextColor(canvas.dc, 0x00191919);
    std::wstring text(89, L' ');
    RECT rect{0, 0, 900, 18};
    // 89 cells of 10 pixels make 890, which leaves 10 of the 900 columns, 5 on either side: the
    // background runs from 5 up to 895. The return value is the text height.
    EXPECT_EQ(
        DrawTextW(canvas.dc, text.c_str(), 89, &rect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX), 18);
    for (int y = 0; y < 18; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(spanOf(canvas, y, 0x00FFAAAA), std::pair(5, 895));
        EXPECT_EQ(canvas.at(4, y), Black);
        EXPECT_EQ(canvas.at(895, y), Black);
    }
}

// One cell per character of the count; '&' is a character like any other.
TEST(GdiText, CellCountFollowsTheCount)
{
    struct Case {
        const wchar_t* text;
        int count;
        UINT format;
        int cells;
    };
    // A count of -1 reads up to the terminator; a count of 2 takes two cells from a string of
    // five.
    const Case cases[] = {
        {L"   ", -1, DT_NOPREFIX, 3}, {L"     ", 2, DT_NOPREFIX, 2},
        {L"&& ", -1, DT_NOPREFIX, 3}, {L"& ", -1, DT_SINGLELINE | DT_NOPREFIX, 2},
        {L"&", 1, DT_NOPREFIX, 1},    {L"", -1, DT_NOPREFIX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.count << ' ' << c.format);
        Canvas canvas(120, 18);
        SelectObject(canvas.dc, courier());
        SetBkColor(canvas.dc, Green);
        RECT rect{10, 0, 120, 18};
        DrawTextW(canvas.dc, c.text, c.count, &rect, c.format);
        // Without DT_CENTER the cells start at the rectangle's left edge, so three cells cover
        // columns 10 to 39. No cells at all is spanOf's (0, 0).
        auto expected = c.cells == 0 ? std::pair(0, 0) : std::pair(10, 10 + 10 * c.cells);
        EXPECT_EQ(spanOf(canvas, 17, Green), expected); // below every glyph's ink
    }
}

TEST(GdiText, TextIsClippedToItsRectangleAndTheSurface)
{
    Canvas canvas(40, 18);
    SelectObject(canvas.dc, courier());
    SetBkColor(canvas.dc, Green);
    // Five cells would reach column 50 and row 18; the rectangle cuts them at 25 and 10, in the
    // middle of the third cell.
    RECT inside{0, 0, 25, 10};
    DrawTextW(canvas.dc, L"     ", -1, &inside, DT_NOPREFIX);
    expectProbes(canvas, {{0, 0, Green}, {24, 9, Green}, {25, 0, Black}, {24, 10, Black}});

    Canvas edge(40, 18);
    SelectObject(edge.dc, courier());
    SetBkColor(edge.dc, Green);
    // The text starts 15 columns left of the surface and one row above it, so its 30 columns end
    // at 15 and its 18 rows end at 17, leaving row 17 untouched.
    RECT outside{-15, -1, 100, 18};
    DrawTextW(edge.dc, L"   ", -1, &outside, DT_NOPREFIX);
    expectProbes(edge, {{0, 0, Green}, {14, 16, Green}, {15, 0, Black}, {0, 17, Black}});
}

TEST(GdiText, TransparentTextChangesOnlyGlyphPixels)
{
    Canvas canvas(40, 18);
    canvas.fill(Blue);
    SelectObject(canvas.dc, courier());
    SetBkMode(canvas.dc, TRANSPARENT);
    SetBkColor(canvas.dc, Green);
    SetTextColor(canvas.dc, White);
    RECT rect{0, 0, 40, 18};
    // M is the second character, so its ink may fall only in columns 10 to 19. The spaces must
    // leave the blue ground alone.
    DrawTextW(canvas.dc, L" M  ", -1, &rect, DT_NOPREFIX);
    int changed = 0;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (canvas.at(x, y) != Blue) {
                ++changed;
                EXPECT_TRUE(x >= 10 && x < 20) << x << "," << y;
                EXPECT_NE(canvas.at(x, y), Green);
            }
        }
    }
    // Without a minimum of ink, a draw that did nothing would pass the checks in the loop.
    EXPECT_GT(changed, 20);
}

// 'M' stands on the baseline at y = 14 of the 18-pixel cell: ink down to row 13, none below;
// its stems are fully covered, its diagonals blend the text colour over the background.
TEST(GdiText, GlyphsSitOnTheBaselineAndBlendByCoverage)
{
    Canvas canvas(10, 18);
    SelectObject(canvas.dc, courier());
    SetBkColor(canvas.dc, Red);
    SetTextColor(canvas.dc, Blue);
    RECT rect{0, 0, 10, 18};
    DrawTextW(canvas.dc, L"M", 1, &rect, DT_NOPREFIX);
    int full = 0;
    int partial = 0;
    int lowestInk = -1;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 10; ++x) {
            uint32_t p = canvas.at(x, y);
            unsigned red = p & 0xFF;
            unsigned blue = (p >> 16) & 0xFF;
            EXPECT_EQ((p >> 8) & 0xFF, 0u) << x << "," << y;
            // A pixel mixes the two colours with weights that add up to one, so whatever blue
            // gains red loses and their sum stays 255, give or take one for rounding.
            EXPECT_NEAR(red + blue, 255u, 1u) << x << "," << y;
            full += p == Blue;
            partial += p != Blue && p != Red;
            // Rows are visited from top to bottom, so the value left at the end is the lowest row
            // that has ink.
            lowestInk = p != Red ? y : lowestInk;
        }
    }
    EXPECT_GT(full, 10);
    EXPECT_GT(partial, 0);
    EXPECT_EQ(lowestInk, 13);
}

// Characters without a cached glyph all show the same box in their own cell; the
// Windows-1252 characters above U+00FF are cached and show their own glyphs.
TEST(GdiText, CharactersBeyondLatinShowTheirGlyphsAndOnlyUnknownOnesABox)
{
    auto render = [](const wchar_t* text) {
        Canvas canvas(40, 18);
        SelectObject(canvas.dc, courier());
        SetBkMode(canvas.dc, TRANSPARENT);
        SetTextColor(canvas.dc, White);
        RECT rect{0, 0, 40, 18};
        DrawTextW(canvas.dc, text, -1, &rect, DT_NOPREFIX);
        // The pixels are copied out because the canvas and its bitmap are gone once the lambda
        // returns.
        return std::vector<uint32_t>(canvas.pixels(), canvas.pixels() + 40 * 18);
    };
    // Code points no installed face has: both show the face's missing-glyph box.
    const std::vector<uint32_t> box = render(L" \U0010FFFD ");
    const std::vector<uint32_t> blank(40 * 18, Black);
    EXPECT_NE(box, blank);
    EXPECT_EQ(render(L" \U0010FFFC "), box);
    // Differing from the box shows that a glyph was found, and differing from the blank picture
    // shows that it left ink.
    for (const wchar_t* shown : {L" \x20AC ", L" \x0416 ", L" \x4E00 ", L" \x2192 "}) {
        SCOPED_TRACE(static_cast<unsigned>(shown[1]));
        const std::vector<uint32_t> pixels = render(shown);
        EXPECT_NE(pixels, box);
        EXPECT_NE(pixels, blank);
    }
    // Two letters must also differ from each other, which a common substitute picture would not
    // satisfy.
    EXPECT_NE(render(L" \x0416 "), render(L" \x0436 "));
}

// The pixels of a short text drawn in white on black with a font.
static std::vector<uint32_t> renderWith(HFONT font, const wchar_t* text)
{
    Canvas canvas(40, 18);
    SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, White);
    RECT rect{0, 0, 40, 18};
    DrawTextW(canvas.dc, text, -1, &rect, DT_NOPREFIX);
    return std::vector<uint32_t>(canvas.pixels(), canvas.pixels() + 40 * 18);
}

TEST(GdiText, LatinBeyondAsciiIsRasterisedAtItsFirstSightWithoutAllocating)
{
    // The shared font may already have drawn this letter in another test, so a font of its own
    // makes the measured draw the first for this handle.
    HFONT font =
        CreateFontW(18, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, L"Courier");
    ASSERT_NE(font, nullptr);
    const std::vector<uint32_t> blank(40 * 18, Black);
    const std::vector<uint32_t> plainE = renderWith(font, L" e ");
    Canvas canvas(40, 18);
    SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, White);
    RECT rect{0, 0, 40, 18};
    // Only the draw stands between the two readings of the counter; the vectors, which allocate,
    // are built before or after.
    const long before = allocations.load();
    DrawTextW(canvas.dc, L" \x00E9 ", -1, &rect, DT_NOPREFIX);
    EXPECT_EQ(allocations.load() - before, 0);
    const std::vector<uint32_t> accentedE(canvas.pixels(), canvas.pixels() + 40 * 18);
    EXPECT_NE(accentedE, blank);
    EXPECT_NE(accentedE, plainE);
    EXPECT_EQ(renderWith(font, L" \x00E9 "), accentedE);
    // A second font created with the same arguments must give the same picture.
    EXPECT_EQ(renderWith(courier(), L" \x00E9 "), accentedE);
    // A Windows-1252 character above U+00FF shows; a control character the face has no glyph
    // for stays blank, without a fallback face.
    EXPECT_NE(renderWith(font, L" \x2122 "), blank);
    EXPECT_EQ(renderWith(font, L" \x0081 "), blank);
    DeleteObject(font);
}

TEST(GdiText, WideGlyphsTakeTwoCellsAndMarksNone)
{
    struct CellCase {
        const wchar_t* text;
        int cells;
    };
    // The literals are split because a hexadecimal escape takes every hex digit that follows, and
    // the letter b is one. The last case needs two cells for each ideograph, 2 * 2 = 4.
    const CellCase cases[] = {
        {L"a\x0416"
         L"b",
         3}, // a Cyrillic letter of the font's own face
        {L"a\x4E00"
         L"b",
         4}, // a CJK ideograph of a fallback face
        {L"e\x0301"
         L"x",
         2}, // a combining acute joins the e
        {L"\x0301"
         L"x",
         2}, // with nothing before it, a mark keeps a cell of its own
        {L"\x65E5\x672C", 4},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells);
        Canvas canvas(80, 18);
        SelectObject(canvas.dc, courier());
        SetBkColor(canvas.dc, Green);
        RECT rect{0, 0, 80, 18};
        DrawTextW(canvas.dc, c.text, -1, &rect, DT_NOPREFIX);
        EXPECT_EQ(spanOf(canvas, 0, Green), std::pair(0, 10 * c.cells));
        // Measuring has to agree with drawing, so the same cell count gives the expected width
        // here: three cells are 30 pixels.
        SIZE size{};
        EXPECT_EQ(
            GetTextExtentPoint32W(canvas.dc, c.text, static_cast<int>(std::wcslen(c.text)), &size),
            TRUE);
        EXPECT_EQ(size.cx, 10 * c.cells);
        EXPECT_EQ(size.cy, 18);
    }
}

TEST(GdiText, AMarkIsDrawnOverTheCellOfItsCharacter)
{
    // The rectangle is the letter's one cell: the mark takes no room of its own.
    auto render = [](const wchar_t* text) {
        Canvas canvas(30, 18);
        SelectObject(canvas.dc, courier());
        SetBkMode(canvas.dc, TRANSPARENT);
        SetTextColor(canvas.dc, White);
        RECT rect{0, 0, 10, 18};
        DrawTextW(canvas.dc, text, -1, &rect, DT_NOPREFIX);
        return std::vector<uint32_t>(canvas.pixels(), canvas.pixels() + 30 * 18);
    };
    const std::vector<uint32_t> marked = render(L"e\x0301");
    // A mark moved to a cell of its own would be clipped away by the ten-pixel rectangle, and the
    // picture would equal the plain letter.
    EXPECT_NE(marked, render(L"e"));
    for (int y = 0; y < 18; ++y) {
        for (int x = 10; x < 30; ++x) {
            EXPECT_EQ(marked[static_cast<size_t>(y * 30 + x)], Black) << x << "," << y;
        }
    }
}

TEST(GdiText, AnUnknownFaceFallsBackToAMonospaceFaceWithTheSameCells)
{
    HFONT font =
        CreateFontW(18, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, L"No Such Face Anywhere");
    ASSERT_NE(font, nullptr);
    // The canvas is larger than three cells of 10 by 18, so the ends of the cells show at column
    // 30 and row 18.
    Canvas canvas(60, 20);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    SetBkColor(canvas.dc, Green);
    RECT rect{0, 0, 60, 20};
    EXPECT_EQ(DrawTextW(canvas.dc, L"WWW", -1, &rect, DT_NOPREFIX), 18);
    EXPECT_EQ(spanOf(canvas, 0, Green), std::pair(0, 30));
    EXPECT_EQ(canvas.at(0, 17), Green);
    EXPECT_EQ(canvas.at(0, 18), Black);
    // The font leaves the DC before it is deleted.
    SelectObject(canvas.dc, old);
    EXPECT_EQ(DeleteObject(font), TRUE);
}

// One paint's worth of work: a window-wide strip, text in both modes, a rectangle, a line and
// a copy, every object released again.
static void paintOnce(HDC window)
{
    HDC rowDc = CreateCompatibleDC(window);
    SelectObject(rowDc, courier());
    HBITMAP strip = CreateCompatibleBitmap(window, 1920, 18);
    SelectObject(rowDc, strip);
    RECT rect{0, 0, 1920, 18};
    SetBkMode(rowDc, OPAQUE);
    // The string mixes plain letters, a currency sign, an accented letter, Cyrillic, ideographs
    // and a combining mark, so that the different ways of finding a glyph are all used in one
    // cycle.
    DrawTextW(rowDc, L"a line of the log \x20AC \x00E9 \x041B\x043E\x0433 \x65E5\x5FD7 e\x0301", -1,
              &rect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(rowDc, TRANSPARENT);
    DrawTextW(rowDc, L"  line", -1, &rect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    HBRUSH brush = CreateSolidBrush(Black);
    HGDIOBJ oldBrush = SelectObject(rowDc, brush);
    // This covers the whole strip, text included; the cycle is about allocations, and its picture
    // is not checked.
    Rectangle(rowDc, 0, 0, 1920, 18);
    DeleteObject(SelectObject(rowDc, oldBrush));
    HPEN pen = CreatePen(PS_SOLID, 1, 0x00003C78);
    HGDIOBJ oldPen = SelectObject(rowDc, pen);
    MoveToEx(rowDc, 4, 9, nullptr);
    LineTo(rowDc, 1916, 9);
    DeleteObject(SelectObject(rowDc, oldPen));
    BitBlt(window, 0, 20, 1920, 18, rowDc, 0, 0, SRCCOPY);
    // The strip is still selected here, so its release comes with the DeleteDC that follows. The
    // shared font is also still selected, but it stays alive for the next cycle.
    DeleteObject(strip);
    DeleteDC(rowDc);
}

TEST(GdiObjects, ARepeatedPaintCycleAllocatesNothing)
{
    ASSERT_NE(courier(), nullptr);
    // Static storage keeps these 1920 * 64 pixels off the stack and out of the allocation count.
    static uint32_t store[1920 * 64];
    Surface window{store, 1920, 64};
    HDC dc = openWindowDc(&window);
    // The first cycle may allocate buffers and draw glyphs for the first time, so it runs before
    // the counter is read.
    paintOnce(dc);
    long before = allocations.load();
    for (int i = 0; i < 20; ++i) {
        paintOnce(dc);
    }
    // The counter covers the whole program, the test framework included, so only the difference
    // has meaning. One allocation per cycle would show up as 20.
    EXPECT_EQ(allocations.load() - before, 0);
    closeWindowDc(dc);
}
