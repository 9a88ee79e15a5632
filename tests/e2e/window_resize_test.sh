#!/usr/bin/env bash
# The Linux program's window under a window manager (openbox) on Xvfb, maximised, restored and
# resized as a user does it: wmctrl's _NET_WM_STATE request and a double-click on the title
# bar maximise it with more rows drawn down to a status bar at the new bottom, the same ways
# restore the first size, a resize to 1200 x 800 shows 42 rows, the next start comes back at
# 1200 x 800, and a start in the saved maximised state restores to that size and place.
# Usage: window_resize_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
use_program "${1:?usage: window_resize_test.sh PATH_TO_TAVRUNE}"
config="$E2E_WORK/program/data/config.txt"
log="$E2E_WORK/numbered.log"
seq -f 'line %04g' 0 999 >"$log"

# Waits for the client area to become something other than W x H.
wait_for_other_size() {
    for _ in $(seq 1 100); do
        read_client_geometry
        [ "$CLIENT_W"x"$CLIENT_H" != "$1x$2" ] && break
        sleep 0.1
    done
    sleep 0.3
    read_client_geometry
}

double_click_title() {
    xdotool mousemove "$((CLIENT_X + 400))" "$((CLIENT_Y - 8))" click --repeat 2 --delay 80 1
}

start_xvfb
start_window_manager
prepare_program

open_window "$log" 900 619
sleep 0.5
read_client_geometry
normal="$CLIENT_X,$CLIENT_Y"
screenshot normal
expect_rows "the first window" 32

wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
wait_for_other_size 900 619
if [ "$CLIENT_W" -lt 1270 ] || [ "$CLIENT_H" -lt 980 ]; then
    check_failed "wmctrl's maximise: client area ${CLIENT_W}x$CLIENT_H"
fi
screenshot maximised-by-wmctrl
expect_rows "maximised by wmctrl" "$(rows_of_height "$CLIENT_H")"

wmctrl -i -r "$WINDOW" -b remove,maximized_vert,maximized_horz
wait_for_client_size 900 619
[ "$CLIENT_X,$CLIENT_Y,$CLIENT_W,$CLIENT_H" = "$normal,900,619" ] ||
    check_failed "wmctrl's restore: client area ${CLIENT_W}x$CLIENT_H at $CLIENT_X,$CLIENT_Y"
screenshot restored-by-wmctrl
expect_rows "restored by wmctrl" 32

double_click_title
wait_for_other_size 900 619
xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ ||
    check_failed "a double-click on the title bar did not maximise"
screenshot maximised-by-title
expect_rows "maximised by the title bar" "$(rows_of_height "$CLIENT_H")"
double_click_title
wait_for_client_size 900 619
screenshot restored-by-title
[ "$CLIENT_W"x"$CLIENT_H" = 900x619 ] ||
    check_failed "the title bar's restore: client area ${CLIENT_W}x$CLIENT_H"
expect_rows "restored by the title bar" 32

# Room on the 1280 x 1024 screen for the whole of the larger window.
xdotool windowmove --sync "$WINDOW" 20 40
xdotool windowsize --sync "$WINDOW" 1200 800
wait_for_client_size 1200 800
screenshot resized
[ "$CLIENT_W"x"$CLIENT_H" = 1200x800 ] ||
    check_failed "the resize: client area ${CLIENT_W}x$CLIENT_H"
expect_rows "resized to 1200 x 800" 42
press Escape
wait_for_exit 5 || check_failed "Esc did not end the process within 5 s"
if ! grep -q '^width=1200' "$config" || ! grep -q '^height=800' "$config"; then
    check_failed "the size was not saved: $(tail -n 2 "$config")"
fi

open_window "$log" 1200 800
screenshot restarted
[ "$CLIENT_W"x"$CLIENT_H" = 1200x800 ] ||
    check_failed "the next start: client area ${CLIENT_W}x$CLIENT_H"
expect_rows "the next start" 42
resized="$CLIENT_X,$CLIENT_Y"

# Ended maximised, the next run starts maximised and restores to the size and place it had.
wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
wait_for_other_size 1200 800
press Escape
wait_for_exit 5 || check_failed "Esc did not end the second run within 5 s"
open_in_viewer "$log"
find_window "Tavrune: " || exit 1
wait_for_client_size 1280 1005
screenshot maximised-start
[ "$CLIENT_W"x"$CLIENT_H" = 1280x1005 ] ||
    check_failed "the saved maximised state: client area ${CLIENT_W}x$CLIENT_H"
expect_rows "started maximised" "$(rows_of_height "$CLIENT_H")"
wmctrl -i -r "$WINDOW" -b remove,maximized_vert,maximized_horz
wait_for_client_size 1200 800
[ "$CLIENT_X,$CLIENT_Y,$CLIENT_W,$CLIENT_H" = "$resized,1200,800" ] ||
    check_failed "restored after a maximised start: ${CLIENT_W}x$CLIENT_H at $CLIENT_X,$CLIENT_Y"
screenshot restored-after-maximised-start
expect_rows "restored after a maximised start" 42
press Escape
wait_for_exit 5 || check_failed "Esc did not end the third run within 5 s"
finish
