// The message queue of the one thread: input and the layer's own messages (focus, close, caption
// commands) in arrival order, then WM_QUIT, then WM_PAINT when nothing else waits, then due
// WM_TIMERs. When nothing is ready, GetMessageW lets the backend wait for input until the next
// timer is due; PeekMessageW returns at once.
#include "platform/posix/folder_watches.h"
#include "platform/posix/window_layer.h"

namespace
{

struct Entry {
    MSG message;
    QueuedCommand command;
};

Entry queue[QueueCapacity];
int queued = 0;
bool quitPosted = false;
int quitCode = 0;

bool inRange(UINT message, UINT low, UINT high)
{
    return (low == 0 && high == 0) || (message >= low && message <= high);
}

bool matches(const MSG& message, HWND filter, UINT low, UINT high)
{
    return (filter == nullptr || message.hwnd == filter) && inRange(message.message, low, high);
}

void removeAt(int index)
{
    for (int next = index + 1; next < queued; ++next)
        queue[next - 1] = queue[next];
    --queued;
}

// Carries out a queued user action; its messages are sent from here, in their turn.
void runCommand(const Entry& entry)
{
    Window* window = windowFromHandle(entry.message.hwnd);
    if (window == nullptr)
        return;
    switch (entry.command) {
    case QueuedCommand::Maximize:
        maximizeWindow(*window);
        break;
    case QueuedCommand::Restore:
        restoreWindow(*window);
        break;
    case QueuedCommand::Minimize:
        minimizeWindow(*window);
        break;
    case QueuedCommand::Move:
        moveWindowTo(*window, static_cast<int>(entry.message.wParam),
                     static_cast<int>(entry.message.lParam));
        break;
    case QueuedCommand::Resize: {
        const auto corner = static_cast<uint64_t>(entry.message.wParam);
        const auto size = static_cast<uint64_t>(entry.message.lParam);
        resizeWindowTo(*window, static_cast<int32_t>(corner), static_cast<int32_t>(corner >> 32),
                       static_cast<int32_t>(size), static_cast<int32_t>(size >> 32));
        break;
    }
    case QueuedCommand::None:
        break;
    }
}

bool takeQueued(HWND filter, UINT low, UINT high, MSG* message)
{
    for (int index = 0; index < queued; ++index) {
        if (!matches(queue[index].message, filter, low, high))
            continue;
        const Entry entry = queue[index];
        removeAt(index);
        if (entry.command != QueuedCommand::None) {
            runCommand(entry);
            index = -1;
            continue;
        }
        *message = entry.message;
        return true;
    }
    return false;
}

bool takeReady(MSG* message, HWND filter, UINT low, UINT high)
{
    if (takeQueued(filter, low, high, message)) {
        noteRetrieved(*message);
        return true;
    }
    if (quitPosted) {
        quitPosted = false;
        *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0};
        return true;
    }
    if (inRange(WM_PAINT, low, high) && takePaint(filter, message))
        return true;
    return inRange(WM_TIMER, low, high) && takeDueTimer(filter, message);
}

// A message GetMessageW would give now, left in its place.
bool messageReady()
{
    MSG paint{};
    return queued > 0 || quitPosted || takePaint(nullptr, &paint) || nextTimerDueMs() <= nowMs();
}

uint32_t timeUntilNextTimer()
{
    const uint64_t due = nextTimerDueMs();
    if (due == UINT64_MAX)
        return WaitForever;
    const uint64_t now = nowMs();
    if (due <= now)
        return 0;
    const uint64_t wait = due - now;
    return wait < WaitForever ? static_cast<uint32_t>(wait) : WaitForever - 1;
}

} // namespace

bool postEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam, QueuedCommand command)
{
    if (queued == QueueCapacity)
        return false;
    queue[queued++] = Entry{MSG{window, message, wParam, lParam}, command};
    return true;
}

bool coalesceMouseMove(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (queued == 0)
        return false;
    MSG& last = queue[queued - 1].message;
    if (last.message != WM_MOUSEMOVE || last.hwnd != window ||
        queue[queued - 1].command != QueuedCommand::None)
        return false;
    last.wParam = wParam;
    last.lParam = lParam;
    return true;
}

void dropQueuedFor(HWND window)
{
    for (int index = queued - 1; index >= 0; --index)
        if (queue[index].message.hwnd == window)
            removeAt(index);
}

void resetQueue()
{
    queued = 0;
    quitPosted = false;
    quitCode = 0;
}

bool takeReadyMessage(MSG* message)
{
    return takeReady(message, nullptr, 0, 0);
}

// With nothing ready and a backend that can deliver nothing more, returns FALSE with WM_QUIT
// and exit code -1 so a test cannot hang.
BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax)
{
    for (;;) {
        // Input that has arrived joins the queue before a paint or a timer is offered, as on
        // Windows, whose input queue fills while the program works: a stream of paints and
        // ticks (a drag) must not hold back the button release that ends it.
        activeBackend().waitForInput(0);
        if (takeReady(message, window, filterMin, filterMax))
            return message->message == WM_QUIT ? FALSE : TRUE;
        if (!activeBackend().waitForInput(timeUntilNextTimer())) {
            *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(-1), 0};
            return FALSE;
        }
    }
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE*, DWORD milliseconds, DWORD,
                                  DWORD flags)
{
    if (count != 0)
        return WAIT_FAILED;
    const bool alertable = (flags & MWMO_ALERTABLE) != 0;
    const uint64_t start = nowMs();
    for (;;) {
        activeBackend().waitForInput(0);
        if (alertable && runFolderCompletions())
            return WAIT_IO_COMPLETION;
        if (messageReady())
            return WAIT_OBJECT_0;
        const uint64_t waited = nowMs() - start;
        if (milliseconds != INFINITE && waited >= milliseconds)
            return WAIT_TIMEOUT;
        uint32_t wait = timeUntilNextTimer();
        if (milliseconds != INFINITE && milliseconds - waited < wait)
            wait = static_cast<uint32_t>(milliseconds - waited);
        setAlertableWait(alertable);
        const bool waiting = activeBackend().waitForInput(wait);
        setAlertableWait(false);
        if (!waiting)
            return WAIT_FAILED;
    }
}

ULONGLONG GetTickCount64()
{
    return nowMs();
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (windowFromHandle(window) == nullptr)
        return FALSE;
    return postEntry(window, message, wParam, lParam, QueuedCommand::None) ? TRUE : FALSE;
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT)
{
    activeBackend().waitForInput(0);
    return takeReady(message, window, filterMin, filterMax) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* message)
{
    if (message == nullptr)
        return FALSE;
    const UINT kind = message->message;
    return kind == WM_KEYDOWN || kind == WM_KEYUP ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* message)
{
    if (message == nullptr)
        return 0;
    return sendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode)
{
    quitPosted = true;
    quitCode = exitCode;
}
