// GDI objects: DCs, bitmaps, pens and brushes in fixed pools, selection and deletion.
// A bitmap's pixels come from a cache of buffers that outlive the bitmap, so a paint that
// creates and deletes the same strip each time allocates only the first time.
// An object deleted while selected is "doomed": it is freed when it is deselected.
#include <cstring>
#include <new>

#include "platform/posix/gdi_internal.h"

namespace
{

// Creates, selects and deletes drawing objects whose handles are the addresses of slots in fixed
// pools, so looking up a handle is a search by address. Creation takes a free slot, SelectObject
// swaps the object into a DC, and DeleteObject marks it Doomed and calls settle, which frees it
// once no open DC holds it. Deselecting an object and closing a DC also run settle, after the DC
// has let go. A bitmap borrows a PixelBuffer: freeing the bitmap clears the busy flag but keeps
// the memory for a later bitmap.
struct PixelBuffer {
    uint32_t* pixels;
    size_t capacity; // in pixels
    bool busy;
};

// Static storage starts zeroed, so at first each DC is unused and each object slot is Free, the
// enumerator with value 0.
GdiDc dcs[GdiDcCapacity];
GdiPen pens[GdiPenCapacity];
GdiBrush brushes[GdiBrushCapacity];
GdiBitmap bitmaps[GdiBitmapCapacity];
// As many buffers as bitmap slots: a bitmap in use holds exactly one, so whenever a bitmap slot is
// free, an idle entry exists too.
PixelBuffer buffers[GdiBitmapCapacity];

GdiPen blackPen{GdiSlot::Used, true, 1, 0x00000000};
GdiBrush whiteBrush{GdiSlot::Used, true, 0x00FFFFFF};
uint32_t defaultPixel;
// Selected into each new DC, so a memory DC has a 1 x 1 surface to draw into before a bitmap is
// chosen, and gdiTarget needs no null case.
GdiBitmap defaultBitmap{GdiSlot::Used, true, -1, {&defaultPixel, 1, 1}};

template <typename T, int N> T* slotOf(T (&pool)[N], const void* handle)
{
    // Only addresses are compared and the handle is not dereferenced, so a null or foreign pointer
    // simply matches nothing.
    for (T& item : pool)
        if (&item == handle)
            return &item;
    return nullptr;
}

// Best-fitting idle buffer of at least `count` pixels; replaces an idle one that is too small
// only when no empty slot is left.
PixelBuffer* acquireBuffer(size_t count)
{
    PixelBuffer* best = nullptr;
    PixelBuffer* empty = nullptr;
    PixelBuffer* small = nullptr;
    // With idle capacities 100, 400 and 1000, a request for 300 takes the 400. A request for 2000
    // takes an empty entry, or the first one that is too small (here the 100) if there is none.
    for (PixelBuffer& buffer : buffers) {
        if (buffer.busy)
            continue;
        if (buffer.pixels == nullptr)
            empty = empty != nullptr ? empty : &buffer;
        else if (buffer.capacity >= count)
            best = (best == nullptr || buffer.capacity < best->capacity) ? &buffer : best;
        else
            small = small != nullptr ? small : &buffer;
    }
    if (best == nullptr) {
        best = empty != nullptr ? empty : small;
        if (best == nullptr)
            return nullptr;
        ::operator delete(best->pixels);
        best->pixels =
            static_cast<uint32_t*>(::operator new(count * sizeof(uint32_t), std::nothrow));
        // After a failed allocation the entry has null pixels and capacity 0, so the next search
        // sees it as empty rather than as a usable buffer.
        best->capacity = best->pixels != nullptr ? count : 0;
        if (best->pixels == nullptr)
            return nullptr;
    }
    best->busy = true;
    return best;
}

void releaseBuffer(const uint32_t* pixels)
{
    for (PixelBuffer& buffer : buffers)
        if (buffer.pixels == pixels)
            buffer.busy = false;
}

bool selectedAnywhere(const void* object)
{
    for (const GdiDc& dc : dcs)
        if (dc.used &&
            (dc.pen == object || dc.brush == object || dc.bitmap == object || dc.font == object))
            return true;
    return false;
}

void freePen(GdiPen* pen)
{
    pen->slot = GdiSlot::Free;
}
void freeBrush(GdiBrush* brush)
{
    brush->slot = GdiSlot::Free;
}
void freeBitmap(GdiBitmap* bitmap)
{
    // Must come before the reset, which wipes the pixel address the buffer is found by. The reset
    // also returns the slot to Free.
    releaseBuffer(bitmap->surface.pixels);
    *bitmap = GdiBitmap{};
}

// Frees an object that was deleted while selected, once no DC holds it any more.
void settle(void* object)
{
    if (object == nullptr || selectedAnywhere(object))
        return;
    // The pen, brush and bitmap lookups accept Doomed slots as well as Used ones; otherwise the
    // objects waiting here could not be found.
    if (GdiPen* pen = gdiPen(object); pen != nullptr && pen->slot == GdiSlot::Doomed)
        freePen(pen);
    else if (GdiBrush* brush = gdiBrush(object); brush != nullptr && brush->slot == GdiSlot::Doomed)
        freeBrush(brush);
    else if (GdiBitmap* bitmap = gdiBitmap(object);
             bitmap != nullptr && bitmap->slot == GdiSlot::Doomed)
        freeBitmap(bitmap);
    else if (GdiFont* font = gdiFont(object); font != nullptr && font->slot == GdiSlot::Doomed)
        fontRelease(font);
}

HDC openDc(Surface* window)
{
    for (GdiDc& dc : dcs) {
        if (!dc.used) {
            dc = GdiDc{true,        window,     &blackPen,  &whiteBrush, &defaultBitmap,
                       fontStock(), 0x00000000, 0x00FFFFFF, OPAQUE,      {0, 0}};
            return reinterpret_cast<HDC>(&dc);
        }
    }
    return nullptr;
}

void closeDc(GdiDc* dc)
{
    // The objects are noted and the DC cleared before settling. While the DC still pointed at
    // them, selectedAnywhere would report them as held and a doomed one would never be freed.
    void* held[] = {dc->pen, dc->brush, dc->bitmap, dc->font};
    if (dc->bitmap != nullptr)
        dc->bitmap->selectedBy = -1;
    *dc = GdiDc{};
    for (void* object : held)
        settle(object);
}

int dcIndex(const GdiDc* dc)
{
    return static_cast<int>(dc - dcs);
}

template <typename T> HGDIOBJ swapIn(T*& current, T* next)
{
    T* previous = current;
    // The new object goes in before the old one is settled, so the old one no longer counts as
    // held by this DC. If both are the same object it still counts, and stays.
    current = next;
    settle(previous);
    return previous;
}

HGDIOBJ selectBitmap(GdiDc* dc, GdiBitmap* bitmap)
{
    // A bitmap is selected into one memory DC at a time; window DCs draw into their store.
    if (dc->window != nullptr || (bitmap->selectedBy >= 0 && bitmap->selectedBy != dcIndex(dc)))
        return nullptr;
    // Cleared before the new index is set, so selecting the bitmap this DC already holds ends with
    // the DC's index and not with -1.
    if (dc->bitmap != nullptr)
        dc->bitmap->selectedBy = -1;
    // A stock bitmap keeps -1, so several memory DCs can hold it at the same time.
    bitmap->selectedBy = bitmap->stock ? -1 : dcIndex(dc);
    return swapIn(dc->bitmap, bitmap);
}

template <typename T, int N> T* usedSlot(T (&pool)[N], const void* handle, T* stock)
{
    // Stock objects live outside the pools, so they are matched first.
    if (handle == stock)
        return stock;
    T* item = slotOf(pool, handle);
    return (item != nullptr && item->slot != GdiSlot::Free) ? item : nullptr;
}

} // namespace

GdiDc* gdiDc(HDC handle)
{
    GdiDc* dc = slotOf(dcs, handle);
    return (dc != nullptr && dc->used) ? dc : nullptr;
}

GdiPen* gdiPen(HGDIOBJ object)
{
    return usedSlot(pens, object, &blackPen);
}
GdiBrush* gdiBrush(HGDIOBJ object)
{
    return usedSlot(brushes, object, &whiteBrush);
}
GdiBitmap* gdiBitmap(HGDIOBJ object)
{
    return usedSlot(bitmaps, object, &defaultBitmap);
}

const Surface* gdiTarget(const GdiDc* dc)
{
    return dc->window != nullptr ? dc->window : &dc->bitmap->surface;
}

HDC CreateCompatibleDC(HDC)
{
    return openDc(nullptr);
}

BOOL DeleteDC(HDC handle)
{
    GdiDc* dc = gdiDc(handle);
    // Window DCs are refused here; closeWindowDc ends those and in turn ignores memory DCs.
    if (dc == nullptr || dc->window != nullptr)
        return FALSE;
    closeDc(dc);
    return TRUE;
}

HDC openWindowDc(Surface* store)
{
    return store != nullptr ? openDc(store) : nullptr;
}

void closeWindowDc(HDC handle)
{
    GdiDc* dc = gdiDc(handle);
    if (dc != nullptr && dc->window != nullptr)
        closeDc(dc);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    GdiBitmap* bitmap = nullptr;
    for (GdiBitmap& candidate : bitmaps) {
        if (candidate.slot == GdiSlot::Free) {
            bitmap = &candidate;
            break;
        }
    }
    // Widened before multiplying: 50000 x 50000 is 2500000000, too large for a 32-bit int.
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    PixelBuffer* buffer = bitmap != nullptr ? acquireBuffer(count) : nullptr;
    if (buffer == nullptr)
        return nullptr;
    // A reused buffer still holds an earlier bitmap's pixels. It may also be larger than needed,
    // so just the part in use is cleared to black.
    std::memset(buffer->pixels, 0, count * sizeof(uint32_t));
    *bitmap = GdiBitmap{GdiSlot::Used, false, -1, {buffer->pixels, width, height}};
    return reinterpret_cast<HBITMAP>(bitmap);
}

const Surface* bitmapSurface(HBITMAP handle)
{
    GdiBitmap* bitmap = gdiBitmap(handle);
    // The pointer leads into the pool slot, so it describes this bitmap only until the bitmap is
    // freed.
    return bitmap != nullptr ? &bitmap->surface : nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID)
        return nullptr;
    for (GdiPen& pen : pens) {
        if (pen.slot == GdiSlot::Free) {
            // A width of 0 or less becomes 1, and the mask drops the top byte of the colour:
            // 0xFF112233 is kept as 0x00112233.
            pen = GdiPen{GdiSlot::Used, false, width < 1 ? 1 : width, color & 0x00FFFFFF};
            return reinterpret_cast<HPEN>(&pen);
        }
    }
    return nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    for (GdiBrush& brush : brushes) {
        if (brush.slot == GdiSlot::Free) {
            brush = GdiBrush{GdiSlot::Used, false, color & 0x00FFFFFF};
            return reinterpret_cast<HBRUSH>(&brush);
        }
    }
    return nullptr;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
    GdiDc* dc = gdiDc(handle);
    if (dc == nullptr || object == nullptr)
        return nullptr;
    // Only Used objects can be selected; one that is already doomed is refused even while another
    // DC still holds it.
    if (GdiPen* pen = gdiPen(object); pen != nullptr && pen->slot == GdiSlot::Used)
        return swapIn(dc->pen, pen);
    if (GdiBrush* brush = gdiBrush(object); brush != nullptr && brush->slot == GdiSlot::Used)
        return swapIn(dc->brush, brush);
    if (GdiBitmap* bitmap = gdiBitmap(object); bitmap != nullptr && bitmap->slot == GdiSlot::Used)
        return selectBitmap(dc, bitmap);
    if (GdiFont* font = gdiFont(object); font != nullptr && font->slot == GdiSlot::Used)
        return swapIn(dc->font, font);
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object)
{
    GdiSlot* slot = nullptr;
    bool stock = false;
    if (GdiPen* pen = gdiPen(object)) {
        slot = &pen->slot;
        stock = pen->stock;
    } else if (GdiBrush* brush = gdiBrush(object)) {
        slot = &brush->slot;
        stock = brush->stock;
    } else if (GdiBitmap* bitmap = gdiBitmap(object)) {
        slot = &bitmap->slot;
        stock = bitmap->stock;
    } else if (GdiFont* font = gdiFont(object)) {
        slot = &font->slot;
        stock = font->stock;
    }
    // Deleting a doomed object a second time fails here.
    if (slot == nullptr || *slot != GdiSlot::Used)
        return FALSE;
    // Stock objects stay; deleting one succeeds and does nothing.
    if (!stock) {
        *slot = GdiSlot::Doomed;
        // Frees the object at once if it is not selected; otherwise it stays Doomed until swapIn
        // or closeDc settles it.
        settle(object);
    }
    return TRUE;
}
