/* The reference of the whole-program benchmarks: the least a program can do to show a page of
 * a log on X. It maps a window of the viewer's client size at the same place, draws 32 rows
 * of up to 89 columns with the server's built-in font and answers the benchmark's keys with the
 * simplest reads: Page Down reads the next page, Shift+Page Down jumps by half a percent, Ctrl+
 * Page Down shows the last lines, Up steps back one line, Esc exits. With TAVRUNE_FRAME_STAMPS
 * set, each drawn page that reached the server writes "frame <monotonic ns>" on stderr, as
 * the viewer does. */
#define _FILE_OFFSET_BITS 64
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { Width = 900, Height = 619, Rows = 32, Columns = 89, RowHeight = 18, LineLimit = 4096 };

static char rows[Rows][LineLimit];
static int rowLengths[Rows];
static off_t pageStart, pageEnd, fileSize;
static FILE* logFile;

/* Reads up to one line at `offset` into `into` (cut at Columns for drawing); returns the next
 * line's start. */
static off_t readLine(off_t offset, char* into, int* length)
{
    char line[LineLimit];
    *length = 0;
    if (fseeko(logFile, offset, SEEK_SET) != 0 || fgets(line, sizeof line, logFile) == NULL)
        return offset;
    size_t read = strlen(line);
    size_t shown = strcspn(line, "\r\n");
    *length = (int)(shown < Columns ? shown : Columns);
    memcpy(into, line, (size_t)*length);
    return offset + (off_t)read;
}

static void readPage(off_t start)
{
    pageStart = start;
    off_t at = start;
    for (int row = 0; row < Rows; ++row)
        at = readLine(at, rows[row], &rowLengths[row]);
    pageEnd = at;
}

/* The start of the line holding `offset` - 1, found in the block before it. */
static off_t lineStartBefore(off_t offset)
{
    char block[LineLimit];
    off_t from = offset > LineLimit ? offset - LineLimit : 0;
    size_t want = (size_t)(offset - from);
    if (offset == 0 || fseeko(logFile, from, SEEK_SET) != 0 ||
        fread(block, 1, want, logFile) != want)
        return 0;
    for (size_t at = want - 1; at > 0; --at)
        if (block[at - 1] == '\n')
            return from + (off_t)at;
    return from;
}

static off_t nextLineStart(off_t offset)
{
    int ignored;
    static char skipped[LineLimit];
    return offset == 0 ? 0 : readLine(offset, skipped, &ignored);
}

static void stampFrame(void)
{
    if (getenv("TAVRUNE_FRAME_STAMPS") == NULL)
        return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(stderr, "frame %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fflush(stderr);
}

static void drawPage(Display* display, Window window, GC gc)
{
    XClearWindow(display, window);
    for (int row = 0; row < Rows; ++row)
        XDrawString(display, window, gc, 2, row * RowHeight + 2 + 13, rows[row], rowLengths[row]);
    XSync(display, False);
    stampFrame();
}

/* Moves the page for a key; false for Esc. */
static int onKey(XKeyEvent* key)
{
    KeySym symbol = XLookupKeysym(key, 0);
    if (symbol == XK_Escape)
        return 0;
    if (symbol == XK_Next && (key->state & ControlMask) != 0) {
        off_t at = fileSize;
        for (int row = 0; row < Rows; ++row)
            at = lineStartBefore(at);
        readPage(at);
    } else if (symbol == XK_Next && (key->state & ShiftMask) != 0) {
        readPage(nextLineStart(pageStart + fileSize / 200));
    } else if (symbol == XK_Next) {
        readPage(pageEnd);
    } else if (symbol == XK_Up) {
        readPage(lineStartBefore(pageStart));
    }
    return 1;
}

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(NULL);
    logFile = argc > 1 ? fopen(argv[1], "rb") : NULL;
    if (display == NULL || logFile == NULL)
        return 1;
    fseeko(logFile, 0, SEEK_END);
    fileSize = ftello(logFile);
    readPage(0);
    int screen = DefaultScreen(display);
    int left = (DisplayWidth(display, screen) - Width) / 2;
    int top = (DisplayHeight(display, screen) - Height) / 2;
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), left, top, Width,
                                        Height, 0, 0, BlackPixel(display, screen));
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    XStoreName(display, window, "bare Xlib viewer");
    GC gc = XCreateGC(display, window, 0, NULL);
    XSetForeground(display, gc, WhitePixel(display, screen));
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0)
            drawPage(display, window, gc);
        if (event.type == KeyPress) {
            if (!onKey(&event.xkey))
                break;
            drawPage(display, window, gc);
        }
    }
    XCloseDisplay(display);
    return 0;
}
