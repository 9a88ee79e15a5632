#!/usr/bin/env bash
# The Linux program under Xvfb, driven like a user: the first page and the status bar, the
# cursor row after Insert, the wheel, Page Down and back, and Esc ending the process.
# Usage: window_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
viewer=${1:?usage: window_test.sh PATH_TO_TAVRUNE}

# Row 0 is a long line of '#', the rows below it short, and line 41 long again.
log="$E2E_WORK/pages.log"
{
    printf '%080d\n' 0 | tr 0 '#'
    for i in $(seq 2 40); do echo "x $i"; done
    printf '%080d\n' 0 | tr 0 '#'
    for i in $(seq 42 400); do echo "x $i"; done
} >"$log"

start_xvfb
start_viewer "$viewer" "$log"
find_window "Tavrune: " || exit 1
wait_for_client_size 900 619
title=$(xdotool getwindowname "$WINDOW")
[ "$title" = "Tavrune: pages.log" ] || check_failed "title is '$title'"
if [ "$CLIENT_W" != 900 ] || [ "$CLIENT_H" != 619 ]; then
    check_failed "client area is ${CLIENT_W}x$CLIENT_H, expected 900x619"
fi

point_at 450 200
screenshot first-page
expect_status_bar
expect_pixel "plain row background" 850 10 000000
brighter_than "row 0 holds the long line" 100 2 700 18 0.1

press Insert
screenshot cursor-row
for y in 290 298 307; do
    expect_pixel "cursor row 16 at a blank cell, y $y" 800 "$y" AAAAFF
done
expect_pixel "row 15 stays plain" 800 289 000000
press Insert
screenshot cursor-row-off
expect_pixel "cursor row switched off" 800 298 000000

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
if wait_for_exit 5; then
    [ "$EXIT_CODE" = 0 ] || check_failed "exit code $EXIT_CODE, expected 0"
else
    check_failed "Esc did not end the process within 5 s"
fi
[ -s "$E2E_WORK/program/data/config.txt" ] || check_failed "no configuration file written at exit"
finish
