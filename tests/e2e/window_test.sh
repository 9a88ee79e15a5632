#!/usr/bin/env bash
# The Linux program under Xvfb, driven like a user: the first page and the status bar, the
# cursor row after Insert, the wheel, Page Down and back, and Esc ending the process.
# Usage: window_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
use_program "${1:?usage: window_test.sh PATH_TO_TAVRUNE}"

# Row 0 is a long line of '#', the rows below it short, and line 41 long again.
log="$E2E_WORK/pages.log"
{
    printf '%080d\n' 0 | tr 0 '#'
    for i in $(seq 2 40); do echo "x $i"; done
    printf '%080d\n' 0 | tr 0 '#'
    for i in $(seq 42 400); do echo "x $i"; done
} >"$log"

start_xvfb
prepare_program
open_window "$log" 900 619
expect_opened_window pages.log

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

expect_escape_ends_viewer
[ -s "$E2E_WORK/program/data/config.txt" ] || check_failed "no configuration file written at exit"
finish
