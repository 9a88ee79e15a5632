/* Times a program's first screen from outside, for programs that stamp no frames (the Windows
 * program under Wine): it spawns the command, finds its top-level window by the start of its
 * name and reads the first row of the client area until it holds text (pixels of more than one
 * colour), then sends Esc through XTest and waits for the command to exit. Prints, in
 * microseconds, "window" (spawn to the window mapped), "start" (spawn to text in the first row)
 * and "exit" (Esc to the exit); -1 for what did not happen within 30 s.
 *
 * usage: first_screen_watch NAME CLIENT_X CLIENT_Y COMMAND [ARGS...]
 * (CLIENT_X, CLIENT_Y: where the client area starts inside the window) */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { RowTop = 2, RowHeight = 18, StripWidth = 400, WaitUs = 30000000 };

static long long nowUs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

static int ignoreErrors(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

/* A mapped top-level window whose name starts with `name`, or None. */
static Window findWindow(Display* display, const char* name)
{
    Window root, parent, *children = NULL;
    unsigned count = 0;
    Window found = None;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes;
        char* title = NULL;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && XFetchName(display, children[i], &title) &&
            title != NULL && strncmp(title, name, strlen(name)) == 0)
            found = children[i];
        if (title != NULL)
            XFree(title);
    }
    if (children != NULL)
        XFree(children);
    return found;
}

/* True when the first row of the client area holds pixels of more than one colour. */
static int firstRowHasText(Display* display, Window window, int left, int top)
{
    XImage* strip =
        XGetImage(display, window, left, top + RowTop, StripWidth, RowHeight, AllPlanes, ZPixmap);
    if (strip == NULL)
        return 0;
    unsigned long first = XGetPixel(strip, 0, 0);
    int different = 0;
    for (int y = 0; y < RowHeight; ++y)
        for (int x = 0; x < StripWidth; ++x)
            different += XGetPixel(strip, x, y) != first;
    XDestroyImage(strip);
    return different > 20;
}

static long long exitAfterEsc(Display* display, pid_t child)
{
    KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeKeyEvent(display, escape, True, CurrentTime);
    XTestFakeKeyEvent(display, escape, False, CurrentTime);
    long long sent = nowUs();
    XFlush(display);
    while (nowUs() - sent < WaitUs) {
        if (waitpid(child, NULL, WNOHANG) == child)
            return nowUs() - sent;
        usleep(200);
    }
    return -1;
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        fputs("usage: first_screen_watch NAME CLIENT_X CLIENT_Y COMMAND [ARGS...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL)
        return 1;
    XSetErrorHandler(ignoreErrors);
    int screen = DefaultScreen(display);
    XTestFakeMotionEvent(display, screen, DisplayWidth(display, screen) / 2,
                         DisplayHeight(display, screen) / 2, CurrentTime);
    XSync(display, False);
    long long spawned = nowUs();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    Window window = None;
    long long mapped = -1, shown = -1;
    while (shown < 0 && nowUs() - spawned < WaitUs) {
        if (window == None && (window = findWindow(display, argv[1])) != None)
            mapped = nowUs() - spawned;
        if (window != None && firstRowHasText(display, window, atoi(argv[2]), atoi(argv[3])))
            shown = nowUs() - spawned;
        usleep(500);
    }
    long long exited = shown < 0 ? -1 : exitAfterEsc(display, child);
    if (exited < 0) {
        kill(child, SIGKILL);
        waitpid(child, NULL, 0);
    }
    printf("window %lld start %lld exit %lld\n", mapped, shown, exited);
    XCloseDisplay(display);
    return shown < 0 || exited < 0 ? 1 : 0;
}
