#!/usr/bin/env bash
# The Linux program under a window manager (openbox) on Xvfb, driven like a user: the window
# stays where it was left from one start to the next (the frame does not shift it), the window
# manager hands it the keyboard, a minimised window comes back showing its page, a move of the
# frame is the position saved at exit, its close box ends the process with the state saved,
# and a saved maximised state is the window manager's maximised window.
# Usage: window_manager_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/window.sh
source "$(dirname "$0")/window.sh"
use_program "${1:?usage: window_manager_test.sh PATH_TO_TAVRUNE}"
config="$E2E_WORK/program/data/config.txt"

# Sets CLIENT_* once the window manager has mapped and placed the client.
open_managed() {
    open_window "$window_log" 900 619
    sleep 0.5
    read_client_geometry
}

quit_with_escape() {
    press Escape
    wait_for_exit 5 || check_failed "$1: Esc did not end the process within 5 s"
}

start_xvfb
start_window_manager
prepare_program

open_managed
first_x=$CLIENT_X
first_y=$CLIENT_Y
press Next
screenshot managed-page-down
darker_than "keys reach the managed window: Page Down left the first line" 100 2 700 18 0.05
press ctrl+Prior
quit_with_escape "first start"

open_managed
[ "$CLIENT_X,$CLIENT_Y" = "$first_x,$first_y" ] ||
    check_failed "the window moved from $first_x,$first_y to $CLIENT_X,$CLIENT_Y between starts"

xdotool windowminimize --sync "$WINDOW"
sleep 0.5
xdotool windowactivate --sync "$WINDOW"
sleep 0.5
read_client_geometry
screenshot managed-unminimised
brighter_than "the window shown again after a minimise holds its page" 100 2 700 18 0.1
press Next
screenshot managed-unminimised-page-down
darker_than "keys reach the window after a minimise" 100 2 700 18 0.05

# The window manager moves the frame; the client's new place is what the viewer stores.
xdotool windowmove --sync "$WINDOW" 120 110
sleep 0.5
read_client_geometry
moved_x=$CLIENT_X
moved_y=$CLIENT_Y
wmctrl -i -c "$WINDOW"
if wait_for_exit 5; then
    [ "$EXIT_CODE" = 0 ] || check_failed "the close box: exit code $EXIT_CODE"
else
    check_failed "the close box did not end the process within 5 s"
fi
expected="$((moved_x - STORED_FRAME_LEFT)),$((moved_y - STORED_FRAME_TOP))"
stored="$(file_line "$config" 2),$(file_line "$config" 3)"
[ "$stored" = "$expected" ] || check_failed "stored window corner $stored, expected $expected"

open_managed
[ "$CLIENT_X,$CLIENT_Y" = "$moved_x,$moved_y" ] ||
    check_failed "after the move the window opened at $CLIENT_X,$CLIENT_Y, not $moved_x,$moved_y"
quit_with_escape "start after the move"

# openbox announces the whole screen as its work area (no panel) and, told of the maximised
# state, gives the window all of it but its 19-pixel title bar.
sed -i '5s/^0/1/' "$config"
open_in_viewer "$window_log"
find_window "Tavrune: " || exit 1
wait_for_client_size 1280 1005
[ "$CLIENT_W"x"$CLIENT_H" = 1280x1005 ] ||
    check_failed "saved maximised: client area ${CLIENT_W}x$CLIENT_H"
screenshot managed-maximised
expect_status_bar
quit_with_escape "maximised start"
finish
