// The target side of X drag and drop. One drag at a time: the source named in the enter
// message is the only one answered until it leaves or its drop is finished.
#include "platform/posix/x11/x11_drop.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include "platform/posix/backend.h"
#include "platform/posix/uri_list.h"
#include "platform/posix/x11/x11_display.h"
#include "platform/posix/x11/x11_windows.h"

namespace
{

// Follows one drag from enter to finish through the shared drag record, in which source 0 means no
// drag. An enter records the source, the target and whether files are offered; each position is
// answered from that record. A drop asks for the list and returns, and the answer comes later as a
// selection event, where the paths are read and fed to the layer. Replies take their addresses
// from the record, so it must be cleared after the last one is sent.
struct Drag {
    Window source;
    Window target;
    bool offersFiles;
};

Drag drag{};
// dropList points into dropPaths, and the next drop overwrites both.
wchar_t dropPaths[DropPaths][DropPathCapacity];
const wchar_t* dropList[DropPaths];
char hostName[256];

bool listsUriType(const long* types, unsigned long count)
{
    for (unsigned long i = 0; i < count; ++i)
        if (static_cast<Atom>(types[i]) == x11.atoms.uriList)
            return true;
    return false;
}

// More than three types: the source lists them in a property of its window.
bool sourceOffersFiles(Window source)
{
    // At most 64 types are looked at. If the property cannot be read the count is 0, and the drag
    // counts as offering no files.
    long types[64] = {};
    return listsUriType(types, readProperty32(source, x11.atoms.xdndTypeList, XA_ATOM, types, 64));
}

void sendToSource(Atom messageType, long second, long third, long fifth)
{
    XEvent event{};
    XClientMessageEvent& message = event.xclient;
    message.type = ClientMessage;
    message.display = x11.display;
    message.window = drag.source;
    message.message_type = messageType;
    message.format = 32;
    message.data.l[0] = static_cast<long>(drag.target);
    message.data.l[1] = second;
    message.data.l[2] = third;
    message.data.l[4] = fifth;
    XSendEvent(x11.display, drag.source, False, NoEventMask, &event);
    // The source waits for this reply, so it must not linger in Xlib's output buffer.
    XFlush(x11.display);
}

void finishDrop(bool delivered)
{
    sendToSource(x11.atoms.xdndFinished, delivered ? 1 : 0,
                 delivered ? static_cast<long>(x11.atoms.xdndActionCopy) : None, 0);
    drag = Drag{};
}

// Replaces whatever drag was recorded, so a source that vanished without a leave does not block
// the next one. Bit 0 of the second item marks a longer type list; otherwise the last three items
// hold the types, with zeros in unused places that match no atom.
void onEnter(const XClientMessageEvent& message)
{
    drag.source = static_cast<Window>(message.data.l[0]);
    drag.target = message.window;
    drag.offersFiles = (message.data.l[1] & 1) != 0 ? sourceOffersFiles(drag.source)
                                                    : listsUriType(message.data.l + 2, 3);
}

void onPosition()
{
    const bool accept = drag.offersFiles;
    // The zero third item is an empty rectangle, which leaves the source sending positions as the
    // pointer moves.
    sendToSource(x11.atoms.xdndStatus, accept ? 1 : 0, 0,
                 accept ? static_cast<long>(x11.atoms.xdndActionCopy) : None);
}

void onDrop(const XClientMessageEvent& message)
{
    // A refused drop is still answered, so that the source can end its drag.
    if (!drag.offersFiles) {
        finishDrop(false);
        return;
    }
    // Uses the drop message's own time, so the request refers to the selection as it was at the
    // drop.
    XConvertSelection(x11.display, x11.atoms.xdndSelection, x11.atoms.uriList, x11.atoms.dropTarget,
                      drag.target, static_cast<Time>(message.data.l[2]));
    XFlush(x11.display);
}

bool fromDragSource(const XClientMessageEvent& message)
{
    // Without the test for 0, a message naming window 0 would match the empty record.
    return drag.source != 0 && static_cast<Window>(message.data.l[0]) == drag.source;
}

} // namespace

bool onDropMessage(const XClientMessageEvent& message)
{
    const Atom kind = message.message_type;
    if (kind == x11.atoms.xdndEnter) {
        onEnter(message);
    } else if (kind == x11.atoms.xdndPosition) {
        if (fromDragSource(message))
            onPosition();
    } else if (kind == x11.atoms.xdndLeave) {
        if (fromDragSource(message))
            drag = Drag{};
    } else if (kind == x11.atoms.xdndDrop) {
        if (fromDragSource(message))
            onDrop(message);
    } else {
        return false;
    }
    // Messages ignored for coming from another source also count as handled, so the caller does
    // not look at them further.
    return true;
}

void onDropSelection(const XSelectionEvent& selection)
{
    // Selection answers of other kinds, or those arriving after the drag has ended, stop here.
    if (drag.source == 0 || selection.requestor != drag.target ||
        selection.selection != x11.atoms.xdndSelection)
        return;
    if (selection.property == None) {
        finishDrop(false);
        return;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    int paths = 0;
    // The length is in 4-byte units: 1 << 18 of them is 1 MiB. True deletes the property once it
    // has been read to its end.
    if (XGetWindowProperty(x11.display, drag.target, selection.property, 0, 1 << 18, True,
                           AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
        format == 8 && data != nullptr) {
        // The last byte of the static buffer is never written and stays zero, so a cut name is
        // still terminated.
        if (gethostname(hostName, sizeof hostName - 1) != 0)
            hostName[0] = '\0';
        paths = filePathsOfUriList(reinterpret_cast<const char*>(data), count, hostName, dropPaths,
                                   DropPaths);
    }
    if (data != nullptr)
        XFree(data);
    for (int i = 0; i < paths; ++i)
        dropList[i] = dropPaths[i];
    // The window may have gone since the drop; the source is then told that nothing was delivered.
    const X11Window* slot = x11WindowOf(drag.target);
    const bool delivered =
        slot != nullptr && paths > 0 && feedDropFiles(slot->handle, dropList, paths);
    finishDrop(delivered);
}
