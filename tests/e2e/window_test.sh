#!/usr/bin/env bash
# The Linux program under Xvfb, driven like a user: the window and its client area,
# the first page and the status bar, the cursor row after Insert, the wheel, Page Down and
# back, and Esc ending the process (tests/e2e/window.sh); before those, what the X window tells
# a desktop (class, process, titles, icon, drop awareness) and a window shown again after it was
# hidden.
# Usage: window_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/window.sh
source "$(dirname "$0")/window.sh"
use_program "${1:?usage: window_test.sh PATH_TO_TAVRUNE}"

# The properties a desktop reads, and the picture coming back when the window is mapped again
# (an expose answered without a paint), with the keyboard still on the window.
x11_window_checks() {
    local properties
    properties=$(xprop -id "$WINDOW" -f XdndAware 32c WM_CLASS _NET_WM_PID XdndAware WM_NAME \
        _NET_WM_NAME _NET_WM_ICON 2>&1 | head -n 6)
    grep -q 'WM_CLASS(STRING) = "tavrune", "Tavrune"' <<<"$properties" ||
        check_failed "window class: $properties"
    grep -q "_NET_WM_PID(CARDINAL) = $VIEWER_PID\$" <<<"$properties" ||
        check_failed "window process: $properties"
    grep -q 'XdndAware(ATOM) = 5$' <<<"$properties" || check_failed "not drop-aware: $properties"
    grep -q '^WM_NAME(STRING) = "Tavrune: pages.log"$' <<<"$properties" ||
        check_failed "title for older tools: $properties"
    grep -q '^_NET_WM_NAME(UTF8_STRING) = "Tavrune: pages.log"$' <<<"$properties" ||
        check_failed "title: $properties"
    grep -q '_NET_WM_ICON(CARDINAL) = .*Icon (32 x 32)' <<<"$properties" ||
        check_failed "no 32 x 32 icon: $properties"

    xdotool windowunmap --sync "$WINDOW"
    xdotool windowmap --sync "$WINDOW"
    screenshot mapped-again
    brighter_than "the first page shows again after the window is mapped again" 100 2 700 18 0.1
    expect_status_bar
}

start_xvfb
prepare_program
open_window "$window_log" 900 619
x11_window_checks
window_checks
finish
