#!/bin/bash
# The Linux program under Xvfb, driven like a user: the first page and the status bar, the
# cursor row after Insert, the wheel, Page Down, and Esc ending the process.
# Usage: window_test.sh PATH_TO_TAVRUNE
set -u
. "$(dirname "$0")/x11_lib.sh"
trap e2e_cleanup EXIT
viewer="$1"

# Row 0 is a long line of '#', rows below it short, and line 41 long again.
log="$E2E_WORK/pages.log"
{
    printf '%080d\n' 0 | tr 0 '#'
    for i in $(seq 2 40); do echo "x $i"; done
    printf '%080d\n' 0 | tr 0 '#'
    for i in $(seq 42 400); do echo "x $i"; done
} >"$log"

start_xvfb
SDL_VIDEODRIVER=x11 "$viewer" "$log" &
VIEWER_PID=$!
wait_for_window "Tavrune: pages.log" || exit 1
read_client_geometry
[ "$CLIENT_W" = 900 ] && [ "$CLIENT_H" = 619 ] || fail "client area is ${CLIENT_W}x$CLIENT_H, expected 900x619"
[ "$(xdotool getwindowname "$WINDOW")" = "Tavrune: pages.log" ] || fail "title is $(xdotool getwindowname "$WINDOW")"

point_at 450 200
screenshot first-page
expect_status_bar
expect_pixel "plain row background" 850 10 000000
brighter_than "row 0 holds the long line" 100 2 700 18 0.1

press Insert
screenshot cursor-row
expect_pixel "cursor row background" 600 292 AAAAFF
expect_pixel "row above the cursor row" 600 289 000000
press Insert
screenshot cursor-row-off
expect_pixel "cursor row switched off" 600 292 000000

xdotool click 5
screenshot wheel-down
darker_than "the wheel moved one line down" 100 2 700 18 0.05
xdotool click 4
screenshot wheel-up
brighter_than "the wheel moved one line up" 100 2 700 18 0.1

press Next
screenshot page-down
darker_than "Page Down left the first line" 100 2 700 18 0.05
brighter_than "line 41 is row 8 after Page Down" 100 $((18 * 8 + 2)) 700 18 0.1
press ctrl+Prior
screenshot top-again
brighter_than "Ctrl+Page Up went back to the top" 100 2 700 18 0.1

press Escape
wait_for_exit "$VIEWER_PID" 5 || fail "Esc did not end the viewer"
[ "${EXIT_CODE:-}" = 0 ] || fail "exit code ${EXIT_CODE:-none}, expected 0"
VIEWER_PID=""
finish
