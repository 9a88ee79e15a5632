// Drawing cost on pixel buffers: one page of 32 rows and the status bar drawn the way a paint
// draws them (one strip, a text per row, one block copy per row), against a plain memory copy
// of the same window's pixels. The ratio is the figure that matters.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/posix/surface.h"

namespace
{

// The rows fill y = 2 to 577 (32 rows of 18 pixels from y = 2) and the status bar y = 597 to 614,
// so both fit within the 619 lines.
constexpr int Width = 900;
constexpr int Height = 619;
constexpr int Rows = 32;
constexpr int Columns = 89;

// The font is created on the first call and kept for the process, so only the first paint pays for
// it.
HFONT rowFont()
{
    static HFONT font =
        CreateFontW(18, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, L"Courier");
    return font;
}

// Draws into the page's own strip, overwriting the last row, which must already be copied to the
// window.
void drawStatusBar(HDC window, HDC strip, const wchar_t* text)
{
    RECT all{0, 0, Width, 18};
    SetBkMode(strip, TRANSPARENT);
    SetTextColor(strip, 0x00FFFFFF);
    HBRUSH brush = CreateSolidBrush(0);
    HGDIOBJ oldBrush = SelectObject(strip, brush);
    Rectangle(strip, 0, 0, Width, 18);
    // SelectObject hands back the brush being replaced, so ours is out of the strip before it is
    // deleted; the pens below follow the same pattern.
    DeleteObject(SelectObject(strip, oldBrush));
    for (int y = 0; y < 18; ++y) {
        // Only the low byte, red in a COLORREF, changes: 0x28 at y = 0 up to 0x39 at y = 17.
        HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(0x1428 + y));
        HGDIOBJ oldPen = SelectObject(strip, pen);
        MoveToEx(strip, 4, y, nullptr);
        LineTo(strip, Width - 4, y);
        DeleteObject(SelectObject(strip, oldPen));
    }
    // The text comes last and with a transparent background, so the shaded lines stay visible
    // between its glyphs.
    DrawTextW(strip, text, -1, &all, DT_SINGLELINE | DT_NOPREFIX);
    BitBlt(window, 0, Height - 22, Width, 18, strip, 0, 0, SRCCOPY);
}

// The strip's DC and bitmap are made and destroyed inside the timed loop, so their cost counts;
// the window's pixels are allocated once outside it.
void BM_PaintPage(benchmark::State& state)
{
    std::vector<uint32_t> store(static_cast<size_t>(Width) * Height);
    Surface surface{store.data(), Width, Height};
    HDC window = openWindowDc(&surface);
    const wchar_t* row = L"2026-12-22 14:00:31 INFO worker-3: request id=1147 finished in 31 ms "
                         L"& ok [error?] {";
    for (auto _ : state) {
        HDC strip = CreateCompatibleDC(window);
        SelectObject(strip, rowFont());
        HBITMAP bitmap = CreateCompatibleBitmap(window, Width, 18);
        SelectObject(strip, bitmap);
        RECT rect{0, 0, Width, 18};
        SetBkMode(strip, OPAQUE);
        SetBkColor(strip, 0);
        SetTextColor(strip, 0x00FFFFFF);
        for (int r = 0; r < Rows; ++r) {
            DrawTextW(strip, row, Columns, &rect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
            BitBlt(window, 0, 18 * r + 2, Width, 18, strip, 0, 0, SRCCOPY);
        }
        drawStatusBar(window, strip, L" 10%  98%");
        DeleteObject(bitmap);
        DeleteDC(strip);
        benchmark::DoNotOptimize(store.data());
    }
    closeWindowDc(window);
}
BENCHMARK(BM_PaintPage);

// Copies 900 x 619 x 4 = 2,228,400 bytes per iteration, the size of BM_PaintPage's surface.
void BM_CopyWindowPixels(benchmark::State& state)
{
    std::vector<uint32_t> from(static_cast<size_t>(Width) * Height, 0x00FFAAAA);
    std::vector<uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyWindowPixels);

} // namespace
