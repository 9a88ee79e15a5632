#!/usr/bin/env bash
# The Windows program under Wine in Xvfb, resized as a user does it: a drag of the frame's
# bottom right corner to a 1200 x 800 client area shows 42 rows down to a status bar at the
# new bottom, and the next start comes back at that size.
# Usage: window_resize_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
use_program "${1:?usage: window_resize_test.sh BUILD_WINDOWS_DIR}"
log="$E2E_WORK/numbered.log"
seq -f 'line %04g' 0 999 >"$log"

# Drags the frame's bottom right corner by DX, DY, a step at a time as a hand does.
drag_corner_by() {
    local x=$((CLIENT_X + CLIENT_W + FRAME_LEFT - 2)) y=$((CLIENT_Y + CLIENT_H + FRAME_LEFT - 2))
    xdotool mousemove "$x" "$y"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mousemove $((x + $1 / 2)) $((y + $2 / 2))
    sleep 0.2
    xdotool mousemove $((x + $1)) $((y + $2))
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}

start_xvfb
prepare_program
open_window "$log" 900 619
move_window_to 20 40
read_client_geometry
screenshot normal
expect_rows "the first window" 32

drag_corner_by 300 181
wait_for_client_size 1200 800
screenshot resized
[ "$CLIENT_W"x"$CLIENT_H" = 1200x800 ] ||
    check_failed "the drag of the corner: client area ${CLIENT_W}x$CLIENT_H"
expect_rows "resized to 1200 x 800" "$(rows_of_height "$CLIENT_H")"
[ "$(rows_of_height "$CLIENT_H")" -gt 32 ] || check_failed "no more rows than 32"
expect_escape_ends_viewer

open_window "$log" 1200 800
screenshot restarted
[ "$CLIENT_W"x"$CLIENT_H" = 1200x800 ] ||
    check_failed "the next start: client area ${CLIENT_W}x$CLIENT_H"
expect_rows "the next start" 42
expect_escape_ends_viewer
finish
