// GDI drawing on pixel buffers: rectangles, lines, block copies and the DC's text modes.
// Rectangles exclude their right and bottom edges; a line excludes its end point; pens wider
// than one pixel draw inside a rectangle's frame and as square dots along a line.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/posix/gdi_internal.h"

namespace
{

void fillArea(const Surface* target, int left, int top, int right, int bottom, COLORREF color)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, target->width);
    bottom = std::min(bottom, target->height);
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = target->pixels + static_cast<std::ptrdiff_t>(y) * target->width;
        std::fill(row + left, row + std::max(left, right), color);
    }
}

// One dot of the pen, a square of its width around the point.
void penDot(const Surface* target, int x, int y, const GdiPen* pen)
{
    int from = pen->width / 2;
    fillArea(target, x - from, y - from, x - from + pen->width, y - from + pen->width, pen->color);
}

// Bresenham's line from (x0, y0) towards (x1, y1), the end point excluded.
void strokeLine(const Surface* target, int x0, int y0, int x1, int y1, const GdiPen* pen)
{
    if (pen->width == 1 && (y0 == y1 || x0 == x1)) {
        int left = x0 == x1 ? x0 : (x0 < x1 ? x0 : x1 + 1);
        int top = y0 == y1 ? y0 : (y0 < y1 ? y0 : y1 + 1);
        int right = x0 == x1 ? x0 + 1 : (x0 < x1 ? x1 : x0 + 1);
        int bottom = y0 == y1 ? y0 + 1 : (y0 < y1 ? y1 : y0 + 1);
        if (x0 != x1 || y0 != y1)
            fillArea(target, left, top, right, bottom, pen->color);
        return;
    }
    int dx = std::abs(x1 - x0);
    int dy = -std::abs(y1 - y0);
    int stepX = x0 < x1 ? 1 : -1;
    int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        penDot(target, x0, y0, pen);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

// Shrinks a copy so it reads and writes only inside both surfaces.
bool clipCopy(const Surface* target, const Surface* source, int& x, int& y, int& width, int& height,
              int& sourceX, int& sourceY)
{
    int shiftX = std::max({0, -x, -sourceX});
    int shiftY = std::max({0, -y, -sourceY});
    x += shiftX;
    sourceX += shiftX;
    width -= shiftX;
    y += shiftY;
    sourceY += shiftY;
    height -= shiftY;
    width = std::min({width, target->width - x, source->width - sourceX});
    height = std::min({height, target->height - y, source->height - sourceY});
    return width > 0 && height > 0;
}

// Sets one of a DC's colours and returns the one it had (CLR_INVALID for an unknown DC).
COLORREF swapColor(HDC handle, COLORREF GdiDc::*field, COLORREF color)
{
    GdiDc* dc = gdiDc(handle);
    if (dc == nullptr)
        return 0xFFFFFFFF;
    COLORREF previous = dc->*field;
    dc->*field = color & 0x00FFFFFF;
    return previous;
}

} // namespace

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
    GdiDc* dc = gdiDc(handle);
    if (dc == nullptr)
        return FALSE;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const Surface* target = gdiTarget(dc);
    int w = dc->pen->width;
    COLORREF ink = dc->pen->color;
    fillArea(target, left + w, top + w, right - w, bottom - w, dc->brush->color);
    fillArea(target, left, top, right, std::min(top + w, bottom), ink);
    fillArea(target, left, std::max(bottom - w, top), right, bottom, ink);
    fillArea(target, left, top, std::min(left + w, right), bottom, ink);
    fillArea(target, std::max(right - w, left), top, right, bottom, ink);
    return TRUE;
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous)
{
    GdiDc* dc = gdiDc(handle);
    if (dc == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y)
{
    GdiDc* dc = gdiDc(handle);
    if (dc == nullptr)
        return FALSE;
    strokeLine(gdiTarget(dc), dc->position.x, dc->position.y, x, y, dc->pen);
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL BitBlt(HDC targetHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX,
            int sourceY, DWORD rop)
{
    GdiDc* targetDc = gdiDc(targetHandle);
    GdiDc* sourceDc = gdiDc(sourceHandle);
    if (targetDc == nullptr || sourceDc == nullptr || rop != SRCCOPY)
        return FALSE;
    const Surface* target = gdiTarget(targetDc);
    const Surface* source = gdiTarget(sourceDc);
    if (!clipCopy(target, source, x, y, width, height, sourceX, sourceY))
        return TRUE;
    // Rows are copied bottom-up when a copy within one surface moves down, so none is overwritten.
    bool upward = target->pixels == source->pixels && y > sourceY;
    for (int i = 0; i < height; ++i) {
        int row = upward ? height - 1 - i : i;
        uint32_t* to = target->pixels + static_cast<std::ptrdiff_t>(y + row) * target->width + x;
        const uint32_t* from =
            source->pixels + static_cast<std::ptrdiff_t>(sourceY + row) * source->width + sourceX;
        std::memmove(to, from, static_cast<size_t>(width) * sizeof(uint32_t));
    }
    return TRUE;
}

int SetBkMode(HDC handle, int mode)
{
    GdiDc* dc = gdiDc(handle);
    if (dc == nullptr || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    int previous = dc->backMode;
    dc->backMode = mode;
    return previous;
}

COLORREF SetTextColor(HDC handle, COLORREF color)
{
    return swapColor(handle, &GdiDc::textColor, color);
}

COLORREF SetBkColor(HDC handle, COLORREF color)
{
    return swapColor(handle, &GdiDc::backColor, color);
}
