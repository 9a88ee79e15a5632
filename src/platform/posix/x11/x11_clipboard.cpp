// The CLIPBOARD selection for the layer's clipboard. The text goes out in pieces of a fixed
// buffer, each appended to the requestor's property, so a page of any size needs no buffer of
// its size; CR LF becomes LF, as X programs expect. A paste asks for UTF8_STRING and takes
// the answer (STRING too) up to the room it is given; a text handed out in increments (INCR,
// for texts of hundreds of kilobytes) is not pasted.
#include "platform/posix/x11/x11_clipboard.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <ctime>

#include "platform/posix/backend.h"
#include "platform/posix/utf8_paths.h"
#include "platform/posix/x11/x11_display.h"
#include "platform/posix/x11/x11_windows.h"

namespace
{

constexpr int FetchWaitMs = 1000;
constexpr size_t PieceUnits = 16384;
// Bytes of a fetched text read at most: far more than a search text can take.
constexpr long FetchLongs = 65536;

unsigned char piece[PieceUnits * 4];
// The X window of ours that holds the selection, 0 for none.
Window holder = 0;

// Units from..to of the text as UTF-8 (Latin-1, '?' for what it cannot hold, when latin1),
// a CR that an LF follows left out; the bytes written to piece.
size_t encodePiece(const wchar_t* text, size_t units, size_t from, size_t to, bool latin1)
{
    size_t bytes = 0;
    for (size_t at = from; at < to; ++at) {
        const wchar_t character = text[at];
        if (character == L'\r' && at + 1 < units && text[at + 1] == L'\n')
            continue;
        if (latin1)
            piece[bytes++] =
                static_cast<unsigned char>(character >= 0 && character < 0x100 ? character : L'?');
        else
            bytes += encodeUtf8(character, piece + bytes);
    }
    return bytes;
}

void putText(const XSelectionRequestEvent& request, Atom property, bool latin1, const wchar_t* text,
             size_t units)
{
    const Atom type = latin1 ? XA_STRING : request.target;
    XChangeProperty(x11.display, request.requestor, property, type, 8, PropModeReplace, piece, 0);
    for (size_t at = 0; at < units; at += PieceUnits) {
        const size_t to = units - at < PieceUnits ? units : at + PieceUnits;
        const size_t bytes = encodePiece(text, units, at, to, latin1);
        XChangeProperty(x11.display, request.requestor, property, type, 8, PropModeAppend, piece,
                        static_cast<int>(bytes));
    }
}

// Puts the answer into the requestor's property; false for a target we do not give.
bool answer(const XSelectionRequestEvent& request, Atom property)
{
    size_t units = 0;
    const wchar_t* text = ownClipboardText(&units);
    const X11Atoms& atoms = x11.atoms;
    if (text == nullptr)
        return false;
    if (request.target == atoms.targets) {
        const Atom targets[] = {atoms.targets, atoms.utf8String, atoms.textPlainUtf8, XA_STRING};
        XChangeProperty(x11.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), 4);
        return true;
    }
    if (request.target == atoms.utf8String || request.target == atoms.textPlainUtf8) {
        putText(request, property, false, text, units);
        return true;
    }
    if (request.target == XA_STRING) {
        putText(request, property, true, text, units);
        return true;
    }
    return false;
}

uint64_t monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

Bool isFetchAnswer(Display*, XEvent* event, XPointer window)
{
    return event->type == SelectionNotify && event->xselection.selection == x11.atoms.clipboard &&
                   event->xselection.requestor == *reinterpret_cast<Window*>(window)
               ? True
               : False;
}

// The owner's answer to our request, other events staying queued; false after the wait.
bool awaitAnswer(Window window, XEvent* answer)
{
    const uint64_t deadline = monotonicMs() + FetchWaitMs;
    for (;;) {
        if (XCheckIfEvent(x11.display, answer, isFetchAnswer, reinterpret_cast<XPointer>(&window)))
            return true;
        const uint64_t now = monotonicMs();
        if (now >= deadline)
            return false;
        pollfd connection{ConnectionNumber(x11.display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(deadline - now));
    }
}

// The fetched bytes as wide text, cut to capacity - 1 units; bytes that are not UTF-8 become
// escapes, which the search text leaves out.
void decodeFetched(const unsigned char* bytes, size_t length, bool latin1, wchar_t* text,
                   size_t capacity)
{
    size_t units = 0;
    for (size_t at = 0; at < length && units + 1 < capacity; ++units) {
        if (latin1) {
            text[units] = bytes[at++];
            continue;
        }
        at += decodeUtf8(bytes + at, length - at, &text[units]);
    }
    text[units] = L'\0';
}

} // namespace

void claimX11Clipboard(HWND window)
{
    const X11Window* slot = x11WindowOfHandle(window);
    if (slot == nullptr)
        return;
    XSetSelectionOwner(x11.display, x11.atoms.clipboard, slot->window, x11.lastInputTime);
    if (XGetSelectionOwner(x11.display, x11.atoms.clipboard) != slot->window) {
        holder = 0;
        feedClipboardLost();
        return;
    }
    holder = slot->window;
}

bool fetchX11Clipboard(HWND window, wchar_t* text, size_t capacity)
{
    const X11Window* slot = x11WindowOfHandle(window);
    if (slot == nullptr || capacity == 0)
        return false;
    // No owner, or a window of ours whose text the layer has already let go: nothing to ask.
    const Window owner = XGetSelectionOwner(x11.display, x11.atoms.clipboard);
    if (owner == None || x11WindowOf(owner) != nullptr)
        return false;
    const Atom property = x11.atoms.clipboardTarget;
    XDeleteProperty(x11.display, slot->window, property);
    XConvertSelection(x11.display, x11.atoms.clipboard, x11.atoms.utf8String, property,
                      slot->window, x11.lastInputTime);
    XEvent event{};
    if (!awaitAnswer(slot->window, &event) || event.xselection.property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* bytes = nullptr;
    if (XGetWindowProperty(x11.display, slot->window, property, 0, FetchLongs, True,
                           AnyPropertyType, &type, &format, &count, &after, &bytes) != Success)
        return false;
    const bool text8 = format == 8 && type != x11.atoms.incr && bytes != nullptr;
    if (text8)
        decodeFetched(bytes, count, type == XA_STRING, text, capacity);
    if (bytes != nullptr)
        XFree(bytes);
    return text8;
}

void onSelectionRequest(const XSelectionRequestEvent& request)
{
    const Atom property = request.property != None ? request.property : request.target;
    const bool given = request.selection == x11.atoms.clipboard && request.owner == holder &&
                       holder != 0 && answer(request, property);
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = x11.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = given ? property : None;
    reply.xselection.time = request.time;
    XSendEvent(x11.display, request.requestor, False, NoEventMask, &reply);
    XFlush(x11.display);
}

void onSelectionClear(const XSelectionClearEvent& clear)
{
    if (clear.selection != x11.atoms.clipboard || clear.window != holder || holder == 0)
        return;
    holder = 0;
    feedClipboardLost();
}
