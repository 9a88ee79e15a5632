// Files dropped on a window by the X drag-and-drop protocol (version 5), as file managers
// send them: the window takes a drag that offers text/uri-list, fetches the list at the drop
// and hands its local paths to the layer as a drop of files.
#pragma once

#include <X11/Xlib.h>

// A client message of the protocol (enter, position, leave, drop) to one of the windows;
// false when the message is not one of them.
bool onDropMessage(const XClientMessageEvent& message);

// The answer to the fetch of a dropped list.
void onDropSelection(const XSelectionEvent& selection);
