/* Drives one run of a program on a log like a user, on the X display in DISPLAY, and prints
 * what the user waited for, in microseconds: spawn to the first screen, then for each key the
 * time from sending it (through XTest) to the last frame it caused, then Esc to the process's
 * exit. A frame is a "frame <monotonic ns>" line the program writes on stderr when
 * TAVRUNE_FRAME_STAMPS is set; the last frame of a burst is the one followed by Quiet ms
 * without another. With --evict the log is dropped from the page cache before the spawn and
 * before every key. A missing frame or exit prints -1. "gone" is Esc to the moment the
 * program's window leaves the screen (the server's unmap or destroy notice), which is what the
 * user waits for; "exit" goes on to the process's end.
 *
 * usage: frame_driver [--evict] LOG PROGRAM */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { StartQuietMs = 300, KeyQuietMs = 200, FirstFrameMs = 20000 };

static int stamps = -1;
static char pending[4096];
static size_t pendingLength;

static long long nowNs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static void evict(const char* path)
{
    int fd = open(path, O_RDONLY);
    if (fd < 0)
        return;
    /* Only clean pages can be dropped: a freshly written log is written back first. */
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

/* Takes the complete lines waiting in `pending`; returns the last frame stamp among them. */
static long long lastStampInPending(long long last)
{
    char* start = pending;
    char* end;
    while ((end = memchr(start, '\n', pendingLength - (size_t)(start - pending))) != NULL) {
        *end = '\0';
        long long stamp;
        if (sscanf(start, "frame %lld", &stamp) == 1)
            last = stamp;
        start = end + 1;
    }
    pendingLength -= (size_t)(start - pending);
    memmove(pending, start, pendingLength);
    return last;
}

/* Waits up to firstMs for a frame, then until quietMs pass without one; returns the last
 * frame's stamp, or -1 when none came. */
static long long lastFrameOfBurst(int firstMs, int quietMs)
{
    long long last = -1;
    int timeout = firstMs;
    for (;;) {
        struct pollfd wait = {stamps, POLLIN, 0};
        if (poll(&wait, 1, timeout) <= 0)
            return last;
        ssize_t got = read(stamps, pending + pendingLength, sizeof pending - pendingLength - 1);
        if (got <= 0)
            return last;
        pendingLength += (size_t)got;
        long long before = last;
        last = lastStampInPending(last);
        if (last != before)
            timeout = quietMs;
        if (pendingLength == sizeof pending - 1)
            pendingLength = 0;
    }
}

static pid_t spawn(const char* program, const char* log)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        setenv("TAVRUNE_FRAME_STAMPS", "1", 1);
        execl(program, program, log, (char*)NULL);
        _exit(127);
    }
    close(pipeEnds[1]);
    stamps = pipeEnds[0];
    return child;
}

/* Sends a key with an optional modifier held; returns the time it was sent. */
static long long sendKey(Display* display, KeySym modifier, KeySym key)
{
    KeyCode held = modifier != NoSymbol ? XKeysymToKeycode(display, modifier) : 0;
    KeyCode code = XKeysymToKeycode(display, key);
    if (held != 0)
        XTestFakeKeyEvent(display, held, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (held != 0)
        XTestFakeKeyEvent(display, held, False, CurrentTime);
    long long sent = nowNs();
    XFlush(display);
    return sent;
}

static long long keyToFrameUs(Display* display, const char* log, int evicting, KeySym modifier,
                              KeySym key)
{
    if (evicting)
        evict(log);
    long long sent = sendKey(display, modifier, key);
    long long frame = lastFrameOfBurst(FirstFrameMs, KeyQuietMs);
    return frame < 0 ? -1 : (frame - sent) / 1000;
}

/* Whether the server told of a top-level window leaving the screen since the last call. */
static int windowLeft(Display* display)
{
    int left = 0;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        left = left || event.type == UnmapNotify || event.type == DestroyNotify;
    }
    return left;
}

/* Esc to the window's leaving the screen (into *gone) and to the process's exit; -1 for what
 * has not happened within FirstFrameMs. */
static long long exitUs(Display* display, const char* log, int evicting, pid_t child,
                        long long* gone)
{
    if (evicting)
        evict(log);
    XSync(display, False);
    windowLeft(display);
    *gone = -1;
    long long sent = sendKey(display, NoSymbol, XK_Escape);
    for (long long waited = 0; waited < FirstFrameMs * 1000000LL; waited = nowNs() - sent) {
        int status;
        if (*gone < 0 && windowLeft(display))
            *gone = (nowNs() - sent) / 1000;
        if (waitpid(child, &status, WNOHANG) == child) {
            if (*gone < 0 && windowLeft(display))
                *gone = (nowNs() - sent) / 1000;
            return (nowNs() - sent) / 1000;
        }
        struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 0);
        usleep(100);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    return -1;
}

int main(int argc, char** argv)
{
    int evicting = argc > 1 && strcmp(argv[1], "--evict") == 0;
    if (argc != 3 + evicting) {
        fputs("usage: frame_driver [--evict] LOG PROGRAM\n", stderr);
        return 2;
    }
    const char* log = argv[1 + evicting];
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fputs("frame_driver: cannot open the display\n", stderr);
        return 1;
    }
    /* The pointer rests in the middle of the screen, where both programs' windows open, so
     * the keys reach them and no pointer move reaches them during the run. */
    int screen = DefaultScreen(display);
    XTestFakeMotionEvent(display, screen, DisplayWidth(display, screen) / 2,
                         DisplayHeight(display, screen) / 2, CurrentTime);
    /* The server tells of every top-level window that is unmapped or destroyed. */
    XSelectInput(display, RootWindow(display, screen), SubstructureNotifyMask);
    XSync(display, False);
    if (evicting)
        evict(log);
    long long spawned = nowNs();
    pid_t child = spawn(argv[2 + evicting], log);
    if (child < 0)
        return 1;
    long long first = lastFrameOfBurst(FirstFrameMs, StartQuietMs);
    long long start = first < 0 ? -1 : (first - spawned) / 1000;
    long long pageDown = keyToFrameUs(display, log, evicting, NoSymbol, XK_Next);
    long long shiftPageDown = keyToFrameUs(display, log, evicting, XK_Shift_L, XK_Next);
    long long ctrlPageDown = keyToFrameUs(display, log, evicting, XK_Control_L, XK_Next);
    long long up = keyToFrameUs(display, log, evicting, NoSymbol, XK_Up);
    long long gone = -1;
    long long exited = exitUs(display, log, evicting, child, &gone);
    printf("start %lld pagedown %lld shiftpagedown %lld ctrlpagedown %lld up %lld gone %lld "
           "exit %lld\n",
           start, pageDown, shiftPageDown, ctrlPageDown, up, gone, exited);
    XCloseDisplay(display);
    return start < 0 || exited < 0 ? 1 : 0;
}
