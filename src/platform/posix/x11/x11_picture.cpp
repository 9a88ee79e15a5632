// Putting a window's backing store on its X window: a strip of rows at a time through the
// connection for the first frames, then one shared-memory image converted and put whole.
#include "platform/posix/x11/x11_picture.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>

#include "platform/posix/x11/x11_display.h"

namespace
{

// 64 KiB: a few rows of the widest window, small enough to stay in the cache between strips.
constexpr int StripPixels = 16384;
// One buffer for all windows. It can be refilled right after each XPutImage, because Xlib has
// taken the pixels by the time that call returns.
uint32_t strip[StripPixels];

// Names the order of the uint32_t pixels written here, so that XPutImage can swap bytes for a
// server with the other order.
int hostByteOrder()
{
    const uint32_t probe = 1;
    return *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
}

// Converts rows of the store's columns x to x + width into pixels, tightly packed.
void convertRows(const Surface* store, int x, int y, int width, int rows, uint32_t* to)
{
    const int red = x11.redShift;
    const int green = x11.greenShift;
    const int blue = x11.blueShift;
    for (int row = 0; row < rows; ++row) {
        // Source rows are a full store width apart, whatever the width of the part, while the
        // target rows follow each other without gaps.
        const uint32_t* from = store->pixels + static_cast<size_t>(y + row) * store->width + x;
        for (int column = 0; column < width; ++column) {
            const uint32_t colour = from[column];
            // Red sits in the store's lowest byte and moves to the visual's place for it: with
            // shifts 16, 8 and 0, 0x00332211 becomes 0x00112233.
            to[column] = (colour & 0xFF) << red | ((colour >> 8) & 0xFF) << green |
                         ((colour >> 16) & 0xFF) << blue;
        }
        to += width;
    }
}

// Cuts a rectangle to the store; false when nothing is left.
bool clip(const Surface* store, int* x, int* y, int* width, int* height)
{
    *x = *x < 0 ? 0 : *x;
    *y = *y < 0 ? 0 : *y;
    *width = *x + *width > store->width ? store->width - *x : *width;
    *height = *y + *height > store->height ? store->height - *y : *height;
    // Callers draw only on true, which also gives putStrips a width of at least 1 to divide by.
    return *width > 0 && *height > 0;
}

// Sends the part in horizontal bands. At width 1920 a band has 16384 / 1920 = 8 rows, so a height
// of 20 goes out as 8, 8 and 4.
void putStrips(Window window, const Surface* store, int x, int y, int width, int height)
{
    // A wider row would not fit the buffer, and stripRows would be 0, so the loop would never
    // advance. Nothing is drawn then.
    if (width > StripPixels)
        return;
    const int stripRows = StripPixels / width;
    // A hand-filled header on the stack that borrows the strip, so it is never passed to
    // XDestroyImage.
    XImage image{};
    image.width = width;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(strip);
    image.byte_order = hostByteOrder();
    image.bitmap_unit = 32;
    image.bitmap_bit_order = MSBFirst;
    image.bitmap_pad = 32;
    image.depth = x11.depth;
    image.bytes_per_line = width * 4;
    image.bits_per_pixel = 32;
    GC gc = DefaultGC(x11.display, x11.screen);
    for (int top = y; top < y + height; top += stripRows) {
        const int rows = top + stripRows > y + height ? y + height - top : stripRows;
        convertRows(store, x, top, width, rows, strip);
        image.height = rows;
        // Checks the fields and installs the image functions that XCreateImage would otherwise
        // have set; 0 means the layout was rejected.
        if (XInitImage(&image) == 0)
            return;
        // The source starts at 0, 0 because the strip holds just this band; x and top place it in
        // the window.
        XPutImage(x11.display, window, gc, &image, 0, 0, x, top, static_cast<unsigned>(width),
                  static_cast<unsigned>(rows));
    }
}

// Lays the shared image out as the store's size, rows packed, and converts the store into it.
bool fillImage(X11Picture* picture, const Surface* store)
{
    const size_t bytes = static_cast<size_t>(store->width) * static_cast<size_t>(store->height) * 4;
    // The test is on bytes, not on sides: an image made for 1920 x 1080 (8,294,400 bytes) also
    // holds a 2560 x 800 store (8,192,000). When the store does not fit, clearing filled keeps
    // exposes from showing an older frame.
    if (picture->image == nullptr || bytes > picture->capacity) {
        picture->filled = false;
        return false;
    }
    XImage* image = picture->image;
    // Relabels the same memory with the store's size. XShmPutImage passes the image's dimensions
    // with each request, so the server follows the new layout.
    image->width = store->width;
    image->height = store->height;
    image->bytes_per_line = store->width * 4;
    convertRows(store, 0, 0, store->width, store->height, reinterpret_cast<uint32_t*>(image->data));
    picture->filled = true;
    return true;
}

// Source and target positions are equal, as the image mirrors the whole client area. The call only
// queues the copy; the caller must sync before the image is written again.
void putShared(const X11Picture& picture, Window window, int x, int y, int width, int height)
{
    XShmPutImage(x11.display, window, DefaultGC(x11.display, x11.screen), picture.image, x, y, x, y,
                 static_cast<unsigned>(width), static_cast<unsigned>(height), False);
}

// Makes the segment, maps it here and has the server attach it. Any failure leaves picture->image
// null, which is what sends later presents through the strips.
bool makeSharedImage(X11Picture* picture, int width, int height)
{
    if (XShmQueryExtension(x11.display) == False)
        return false;
    XShmSegmentInfo& segment = picture->segment;
    XImage* image =
        XShmCreateImage(x11.display, x11.visual, static_cast<unsigned>(x11.depth), ZPixmap, nullptr,
                        &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image == nullptr)
        return false;
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* memory =
        segment.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(segment.shmid, nullptr, 0);
    bool attached = false;
    if (memory != reinterpret_cast<void*>(-1)) {
        segment.shmaddr = image->data = static_cast<char*>(memory);
        segment.readOnly = False;
        // A refused attach arrives as an asynchronous X error, so success is known only after the
        // sync, by the error count standing still.
        const unsigned long errors = x11ErrorCount();
        attached = XShmAttach(x11.display, &segment) != False;
        XSync(x11.display, False);
        attached = attached && x11ErrorCount() == errors;
    }
    // Marked for removal at once: the segment goes when both sides have let it go, however
    // the program ends.
    if (segment.shmid >= 0)
        shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (memory != reinterpret_cast<void*>(-1))
            shmdt(memory);
        // Drops the pointer to memory that is no longer mapped before the header is freed.
        image->data = nullptr;
        XDestroyImage(image);
        segment = XShmSegmentInfo{};
        return false;
    }
    image->byte_order = hostByteOrder();
    picture->image = image;
    // Kept apart from the image's own width and height, which fillImage changes with the store.
    picture->capacity = bytes;
    return true;
}

} // namespace

void showStore(X11Picture* picture, Window window, const Surface* store, int x, int y, int width,
               int height)
{
    if (!clip(store, &x, &y, &width, &height))
        return;
    // The whole store is converted even for a small part, so the image holds a full frame and can
    // answer a later expose anywhere in the window.
    if (fillImage(picture, store))
        putShared(*picture, window, x, y, width, height);
    else
        putStrips(window, store, x, y, width, height);
    XSync(x11.display, False);
}

void showExposed(X11Picture* picture, Window window, const Surface* store, int x, int y, int width,
                 int height)
{
    if (!clip(store, &x, &y, &width, &height))
        return;
    // A store resized since the last present no longer matches the image's layout, so the store
    // itself is sent instead.
    if (picture->filled && picture->image->width == store->width &&
        picture->image->height == store->height)
        putShared(*picture, window, x, y, width, height);
    else
        putStrips(window, store, x, y, width, height);
    XSync(x11.display, False);
}

void preparePicture(X11Picture* picture, Window window, const Surface* store, int capacityWidth,
                    int capacityHeight)
{
    if (picture->tried)
        return;
    // Set before the attempt, so a failure is not repeated on later frames. An image too small for
    // the present store is still kept and serves once a store fits.
    picture->tried = true;
    if (makeSharedImage(picture, capacityWidth, capacityHeight) && fillImage(picture, store)) {
        // The server's first copy from the image faults its pages in: done now, not at a key.
        putShared(*picture, window, 0, 0, store->width, store->height);
        XSync(x11.display, False);
    }
}

void releasePicture(X11Picture* picture)
{
    if (picture->image != nullptr) {
        // The order matters: the server detaches, the sync confirms it, and only then is the
        // memory unmapped and the header freed. The final reset also clears tried, so the slot can
        // be prepared again.
        XShmDetach(x11.display, &picture->segment);
        XSync(x11.display, False);
        shmdt(picture->segment.shmaddr);
        picture->image->data = nullptr;
        XDestroyImage(picture->image);
    }
    *picture = X11Picture{};
}
