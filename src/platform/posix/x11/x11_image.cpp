// Pictures for the X11 backend. Shared memory saves copying every frame through the socket
// (a maximised window is 8 MB); the segment is marked for removal as soon as the server has
// attached it, so nothing is left behind when the program ends in any way.
#include "platform/posix/x11/x11_image.h"

#include <X11/Xutil.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdlib>

#include "platform/posix/x11/x11_display.h"

namespace
{

// Gives the byte order in which this machine stores a uint32_t. The value 1 has its low byte first
// on a little-endian host, so the probe reads 1 there and 0 on a big-endian one.
int hostByteOrder()
{
    const uint32_t probe = 1;
    return *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
}

// Tries the MIT-SHM route and reports false on failure, having undone its own steps, so that
// reserveImage can fall back to createPlain. The image pointer is set only once the server has
// attached the segment.
bool createShared(X11Image* image, int width, int height)
{
    if (XShmQueryExtension(x11.display) == False)
        return false;
    XShmSegmentInfo& segment = image->segment;
    XImage* picture =
        XShmCreateImage(x11.display, x11.visual, static_cast<unsigned>(x11.depth), ZPixmap, nullptr,
                        &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (picture == nullptr)
        return false;
    // The row stride comes from the image Xlib laid out, not from width * 4, so row padding is
    // counted.
    const size_t bytes = static_cast<size_t>(picture->bytes_per_line) * picture->height;
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* memory =
        segment.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(segment.shmid, nullptr, 0);
    bool attached = false;
    if (memory != reinterpret_cast<void*>(-1)) {
        segment.shmaddr = picture->data = static_cast<char*>(memory);
        segment.readOnly = False;
        // XShmAttach only queues a request, and a refusal comes back later as an X error. XSync
        // waits for the outcome, and a count that moved meanwhile means the attach failed.
        const unsigned long errors = x11ErrorCount();
        attached = XShmAttach(x11.display, &segment) != False;
        XSync(x11.display, False);
        attached = attached && x11ErrorCount() == errors;
    }
    // Runs after a failed attach too, so the segment id is given up on both paths. It must follow
    // the sync, because a system may refuse to attach a segment already marked for removal.
    if (segment.shmid >= 0)
        shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (memory != reinterpret_cast<void*>(-1))
            shmdt(memory);
        // The mapping is gone by now, so the image must not keep pointing at it when it is
        // destroyed.
        picture->data = nullptr;
        XDestroyImage(picture);
        segment = XShmSegmentInfo{};
        return false;
    }
    image->image = picture;
    image->shared = true;
    return true;
}

bool createPlain(X11Image* image, int width, int height)
{
    // Four bytes per pixel with unpadded rows, matching the stride given to XCreateImage; 1920 x
    // 1080 takes 8,294,400 bytes. Widening before the multiplication keeps it out of int range
    // limits.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // Must come from malloc: the image takes the buffer over, and XDestroyImage releases it with
    // free.
    char* pixels = static_cast<char*>(std::malloc(bytes));
    if (pixels == nullptr)
        return false;
    image->image =
        XCreateImage(x11.display, x11.visual, static_cast<unsigned>(x11.depth), ZPixmap, 0, pixels,
                     static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
    if (image->image == nullptr) {
        std::free(pixels);
        return false;
    }
    image->shared = false;
    return true;
}

} // namespace

bool reserveImage(X11Image* image, int width, int height)
{
    // Both sides must fit: a 1920 x 1080 image serves 800 x 600, but a request for 800 x 1200
    // replaces it with one of exactly that size, whose content must be converted anew.
    if (image->image != nullptr && image->image->width >= width && image->image->height >= height)
        return true;
    releaseImage(image);
    if (!createShared(image, width, height) && !createPlain(image, width, height))
        return false;
    image->image->byte_order = hostByteOrder();
    return true;
}

void releaseImage(X11Image* image)
{
    if (image->image == nullptr)
        return;
    if (image->shared) {
        // The server lets go first, and the sync makes sure it has done so before the memory is
        // unmapped here.
        XShmDetach(x11.display, &image->segment);
        XSync(x11.display, False);
        shmdt(image->segment.shmaddr);
        image->image->data = nullptr;
    }
    XDestroyImage(image->image);
    *image = X11Image{};
}

void convertStore(X11Image* image, const Surface* store)
{
    XImage* picture = image->image;
    // The overlap of store and image is converted. Each side still steps by its own row length
    // below, since the two may differ in width.
    const int width = store->width < picture->width ? store->width : picture->width;
    const int height = store->height < picture->height ? store->height : picture->height;
    const int red = x11.redShift;
    const int green = x11.greenShift;
    const int blue = x11.blueShift;
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = store->pixels + static_cast<size_t>(y) * store->width;
        auto* to = reinterpret_cast<uint32_t*>(picture->data +
                                               static_cast<size_t>(y) * picture->bytes_per_line);
        for (int x = 0; x < width; ++x) {
            const uint32_t colour = from[x];
            // The store keeps red in the lowest byte. With shifts 16, 8 and 0 for red, green and
            // blue, 0x00332211 becomes 0x00112233.
            to[x] = (colour & 0xFF) << red | ((colour >> 8) & 0xFF) << green |
                    ((colour >> 16) & 0xFF) << blue;
        }
    }
    image->width = width;
    image->height = height;
}

void putImage(const X11Image& image, Window window, int x, int y, int width, int height)
{
    if (x >= image.width || y >= image.height)
        return;
    // Keeps the part inside the converted area: with 800 columns filled, x 700 and width 200 leave
    // 100.
    width = x + width > image.width ? image.width - x : width;
    height = y + height > image.height ? image.height - y : height;
    GC gc = DefaultGC(x11.display, x11.screen);
    const auto w = static_cast<unsigned>(width);
    const auto h = static_cast<unsigned>(height);
    if (image.shared)
        XShmPutImage(x11.display, window, gc, image.image, x, y, x, y, w, h, False);
    else
        XPutImage(x11.display, window, gc, image.image, x, y, x, y, w, h);
    // The shared put asks for no completion event, so this wait is what keeps the next conversion
    // from overwriting pixels the server is still reading.
    XSync(x11.display, False);
}
