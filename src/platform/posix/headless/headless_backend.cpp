// The headless backend's entries (a fixed screen, a fake clock, no waiting, presentation counted)
// and the test API that feeds input to the window layer and pumps its messages.
#include "platform/posix/headless/headless.h"

#include "platform/posix/headless/png_writer.h"

namespace
{

// Stands in for a display: a table of backend entries answers the window layer from one shared
// state record, and the headless functions feed input into that layer. headlessStart must run
// first, since it resets the layer, clears the state and installs the table. Feeding is separate
// from handling: a test feeds input, then headlessPump takes the ready messages and dispatches
// them. Time moves only when headlessAdvance or headlessSkipTime changes the clock. Pixels are
// read straight from a window's backing store, so presenting just adds to a count.
struct Headless {
    int screenWidth;
    int screenHeight;
    uint64_t clock;
    int presents;
    bool capsOn;
    HWND titled;
    wchar_t title[TitleCapacity];
    // Another program's clipboard text, while it holds the clipboard.
    bool otherHoldsClipboard;
    wchar_t otherText[ClipboardReceiveUnits + 1];
};

// Shared by the backend entries and the test functions; headlessStart replaces it whole.
Headless state;

void screen(int* width, int* height, RECT* area)
{
    *width = state.screenWidth;
    *height = state.screenHeight;
    *area = RECT{0, 0, state.screenWidth, state.screenHeight};
}

uint64_t clockMs()
{
    return state.clock;
}

// Nothing arrives on its own here: every input is fed by the test before a pump.
bool waitForInput(uint32_t)
{
    return false;
}

void present(HWND, const Surface*)
{
    ++state.presents;
}

void keepTitle(HWND window, LPCWSTR title)
{
    // The first window to report a title owns the record until it is destroyed, so titles of other
    // windows do not overwrite it.
    if (state.titled != nullptr && state.titled != window)
        return;
    state.titled = window;
    int length = 0;
    // A null title is stored as an empty one, and a long title is cut to leave room for the
    // terminator.
    for (; title != nullptr && title[length] != 0 && length < TitleCapacity - 1; ++length)
        state.title[length] = title[length];
    state.title[length] = 0;
}

void windowCreated(HWND window, const RECT*, LPCWSTR title)
{
    keepTitle(window, title);
}
void windowShown(HWND, bool) {}
void windowMoved(HWND, const RECT*) {}
void windowTitle(HWND window, LPCWSTR title)
{
    keepTitle(window, title);
}

void windowDestroyed(HWND window)
{
    // Only the ownership ends: the text stays readable through headlessTitle until another window
    // reports a title.
    if (state.titled == window)
        state.titled = nullptr;
}

void clipboardClaimed(HWND)
{
    // Once the program claims the clipboard, the other program's text is no longer offered.
    state.otherHoldsClipboard = false;
}

bool fetchClipboard(HWND, wchar_t* text, size_t capacity)
{
    if (!state.otherHoldsClipboard || capacity == 0)
        return false;
    size_t length = 0;
    // Room for the terminator is kept: with capacity 4, "hello" arrives as "hel".
    for (; length + 1 < capacity && state.otherText[length] != L'\0'; ++length)
        text[length] = state.otherText[length];
    text[length] = L'\0';
    return true;
}

// Filled by position, so the entries must stay in the order of Backend's members.
constexpr Backend HeadlessBackend = {screen,          clockMs,          waitForInput,  present,
                                     windowCreated,   windowShown,      windowMoved,   windowTitle,
                                     windowDestroyed, clipboardClaimed, fetchClipboard};

const Surface* storeOf(HWND window)
{
    return windowBackingStore(window != nullptr ? window : headlessMainWindow());
}

} // namespace

void headlessStart(int fullScreenClientWidth, int fullScreenClientHeight)
{
    resetWindowLayer();
    state = Headless{};
    // The requested size is a client area, so the frame is added around it and the screen size is
    // taken as differences of the edges, which holds wherever the outer corner lies.
    const RECT screen = outerOf(RECT{0, 0, fullScreenClientWidth, fullScreenClientHeight});
    state.screenWidth = screen.right - screen.left;
    state.screenHeight = screen.bottom - screen.top;
    setBackend(&HeadlessBackend);
}

HWND headlessMainWindow()
{
    return windowAt(0);
}
uint64_t headlessNow()
{
    return state.clock;
}

void headlessKeyDown(int virtualKey, int repeats)
{
    // The last argument marks a repeat: with repeats = 2 the key goes down once as a first press
    // and twice as a repeat, and stays down until headlessKeyUp.
    feedKey(virtualKey, true, false);
    for (int count = 0; count < repeats; ++count)
        feedKey(virtualKey, true, true);
}

void headlessKeyUp(int virtualKey)
{
    feedKey(virtualKey, false, false);
}

void headlessKeyPress(int virtualKey)
{
    headlessKeyDown(virtualKey);
    headlessKeyUp(virtualKey);
}

void headlessType(const wchar_t* characters)
{
    for (const wchar_t* character = characters; *character != L'\0'; ++character)
        feedCharacter(*character);
}

void headlessSetClipboard(const wchar_t* text)
{
    size_t length = 0;
    // otherText has one unit more than the limit, so a text cut at ClipboardReceiveUnits still
    // gets its terminator.
    for (; length < ClipboardReceiveUnits && text[length] != L'\0'; ++length)
        state.otherText[length] = text[length];
    state.otherText[length] = L'\0';
    state.otherHoldsClipboard = true;
    // Announced last, so a clipboard read made during this call already finds the new text.
    feedClipboardLost();
}

const wchar_t* headlessClipboard()
{
    size_t units = 0;
    const wchar_t* own = ownClipboardText(&units);
    if (own != nullptr)
        return own;
    // Points into the shared state, so the next headlessSetClipboard or headlessStart changes what
    // it shows.
    return state.otherHoldsClipboard ? state.otherText : nullptr;
}

void headlessCapsLock(bool on)
{
    // capsOn starts false after headlessStart and is changed only here, so asking for the state it
    // already has sends no key.
    if (state.capsOn != on) {
        state.capsOn = on;
        headlessKeyPress(VK_CAPITAL);
    }
}

void headlessMovePointer(int screenX, int screenY)
{
    feedPointerMove(screenX, screenY);
}

void headlessMovePointerToClient(int clientX, int clientY)
{
    RECT outer{};
    GetWindowRect(headlessMainWindow(), &outer);
    // Client coordinates become screen coordinates by adding the client corner: with the corner at
    // 103, 122, the point 10, 5 goes to 113, 127.
    const RECT client = clientAreaOf(outer);
    feedPointerMove(client.left + clientX, client.top + clientY);
}

void headlessButtonDown(MouseButton button)
{
    feedButton(button, true);
}
void headlessButtonUp(MouseButton button)
{
    feedButton(button, false);
}
void headlessWheel(int delta)
{
    feedWheel(delta);
}

void headlessHorizontalWheel(int delta)
{
    feedHorizontalWheel(delta);
}

void headlessMaximize()
{
    feedMaximize(headlessMainWindow());
}
void headlessRestore()
{
    feedRestore(headlessMainWindow());
}
void headlessMinimize()
{
    feedMinimize(headlessMainWindow());
}
void headlessCloseBox()
{
    feedClose(headlessMainWindow());
}
void headlessFocusLoss()
{
    feedFocus(nullptr);
}
void headlessFocusGain()
{
    feedFocus(headlessMainWindow());
}
void headlessMoveWindow(int left, int top)
{
    feedUserMove(headlessMainWindow(), left, top);
}
void headlessResizeWindow(int width, int height)
{
    RECT outer{};
    GetWindowRect(headlessMainWindow(), &outer);
    // Width and height count from the present corner: a window at 100, 50 resized to 800 x 600
    // gets the outer rectangle 100, 50, 900, 650.
    feedUserResize(headlessMainWindow(),
                   RECT{outer.left, outer.top, outer.left + width, outer.top + height});
}

bool headlessDropFiles(const wchar_t* const* paths, int count)
{
    return feedDropFiles(headlessMainWindow(), paths, count);
}

// A window that leaves its area invalid would be offered WM_PAINT forever: stop there instead.
HeadlessPump headlessPump()
{
    HeadlessPump pump{false, 0, 0};
    MSG message{};
    HWND lastPainted = nullptr;
    // Fed change notices complete first, as in the program's alertable wait between messages.
    for (;;) {
        // Starts over after each completion, so none is left waiting when a message is taken.
        if (runFolderCompletions())
            continue;
        if (!takeReadyMessage(&message))
            break;
        // The quit message ends the pump without being dispatched or counted; messages behind it
        // are not taken by this call.
        if (message.message == WM_QUIT) {
            pump.quit = true;
            pump.exitCode = static_cast<int>(message.wParam);
            return pump;
        }
        const bool paint = message.message == WM_PAINT;
        if (paint && message.hwnd == lastPainted)
            return pump;
        // Any other message clears the mark, so a window painted again after new input is not
        // mistaken for one that leaves its area invalid.
        lastPainted = paint ? message.hwnd : nullptr;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++pump.dispatched;
    }
    return pump;
}

HeadlessPump headlessAdvance(uint32_t ms)
{
    const uint64_t target = state.clock + ms;
    HeadlessPump total = headlessPump();
    // Stops the clock at each due tick instead of jumping to the end. From 1000 with a 100 ms
    // timer next due at 1100, advancing by 250 pumps at 1100, 1200 and finally 1250.
    while (!total.quit) {
        const uint64_t due = nextTimerDueMs();
        // A tick still due after a pump is starved by a paint that is never validated.
        if (due > target || due <= state.clock)
            break;
        state.clock = due;
        const HeadlessPump step = headlessPump();
        total = HeadlessPump{step.quit, step.exitCode, total.dispatched + step.dispatched};
    }
    // After a quit the clock stays at the tick where the quit was seen.
    if (!total.quit) {
        state.clock = target;
        const HeadlessPump step = headlessPump();
        total = HeadlessPump{step.quit, step.exitCode, total.dispatched + step.dispatched};
    }
    return total;
}

void headlessSkipTime(uint32_t ms)
{
    state.clock += ms;
}

COLORREF headlessPixel(int clientX, int clientY, HWND window)
{
    const Surface* store = storeOf(window);
    if (store == nullptr || clientX < 0 || clientY < 0 || clientX >= store->width ||
        clientY >= store->height)
        return HeadlessInvalidColor;
    // Rows lie one after another without padding: in a store 100 pixels wide, pixel 3, 2 is at
    // index 203.
    return store->pixels[static_cast<size_t>(clientY) * static_cast<size_t>(store->width) +
                         static_cast<size_t>(clientX)];
}

bool headlessSavePng(const char* path, HWND window)
{
    const Surface* store = storeOf(window);
    return store != nullptr && writePng(path, store->pixels, store->width, store->height);
}

int headlessPresentCount()
{
    return state.presents;
}
const wchar_t* headlessTitle()
{
    return state.title;
}
