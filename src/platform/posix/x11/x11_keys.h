// Key codes of the X11 backend: the server's key codes to Windows virtual-key codes. Servers
// of today (Xorg, Xwayland, Xvfb) number keys as the kernel's input layer does plus 8, and
// those numbers name physical key positions, so the US assignments hold on every desktop
// layout and no keyboard map has to be fetched or parsed.
#pragma once

// The virtual-key code of an X key code, 0 for a key the viewer has no use for.
int virtualKeyOfKeycode(unsigned keycode);
