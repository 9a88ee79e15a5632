// The session's end: a lost display connection is met inside Xlib's I/O error handler, a stop
// signal through a flag and a pipe that wake the backend's wait, where the session ends
// outside the signal handler (saving allocates and writes files, which a handler must not).
#include "platform/posix/x11/x11_session_end.h"

#include <X11/Xlib.h>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

void (*sessionEnder)() = nullptr;
volatile sig_atomic_t stopAsked = 0;
int wakePipe[2] = {-1, -1};

// Xlib calls this when the connection is lost and exits if it returns; it never does.
int onConnectionLost(Display*)
{
    sessionEnder();
    return 0;
}

void onStopSignal(int)
{
    stopAsked = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
}

void handleSignal(int number)
{
    struct sigaction action {
    };
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

} // namespace

void watchSessionEnd(void (*endSession)())
{
    sessionEnder = endSession;
    XSetIOErrorHandler(onConnectionLost);
    std::signal(SIGXFSZ, SIG_IGN);
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;
    handleSignal(SIGTERM);
    handleSignal(SIGHUP);
}

int sessionEndDescriptor()
{
    return wakePipe[0];
}

void endSessionIfAsked()
{
    if (stopAsked != 0 && sessionEnder != nullptr)
        sessionEnder();
}
