#!/usr/bin/env bash
# The Windows program under Wine in Xvfb: the window and its client area, the first page and
# the status bar's gradient, the cursor row after Insert, Page Down, and Esc ending the process.
# Usage: window_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
use_program "${1:?usage: window_test.sh BUILD_WINDOWS_DIR}"

# A first page of 32 short lines, then long lines of '#' that fill every cell.
log="$E2E_WORK/pages.log"
{
    for i in $(seq 0 31); do echo "short $i"; done
    for _ in $(seq 32 400); do printf '%089d\n' 0 | tr 0 '#'; done
} >"$log"

start_xvfb
prepare_program
open_window "$log" 900 619
expect_opened_window pages.log

point_at 450 298
screenshot first-page
# The frame lies just outside the client area on every side, the client area is black inside.
expect_not_pixel "frame left of the client area" -1 100 000000
expect_not_pixel "frame right of the client area" 900 100 000000
expect_not_pixel "frame above the client area" 450 -1 000000
expect_not_pixel "frame below the client area" 450 619 000000
for point in "0 100" "899 100" "450 0" "450 618"; do
    # shellcheck disable=SC2086
    expect_pixel "client area edge at $point" $point 000000
done
expect_status_bar
brighter_than "row 5 shows its short line" 5 92 70 18 0.05
darker_than "row 5 is blank after its short line" 200 92 690 18 0.001
# (797, 97) lies on the upper bar of a '#' in column 79 of row 5 once the long lines show.
expect_pixel "a blank cell of row 5" 797 97 000000

press Insert
screenshot cursor-row
for y in 290 298 307; do
    expect_pixel "cursor row 16 at a blank cell, y $y" 800 "$y" AAAAFF
done
expect_pixel "row 15 stays plain" 800 289 000000
expect_pixel "row 17 stays plain" 800 308 000000
press Insert
screenshot cursor-row-off
expect_pixel "cursor row switched off" 800 298 000000

press Next
screenshot page-down
brighter_than "after Page Down row 5 holds a long line" 200 92 690 18 0.1
expect_not_pixel "after Page Down the blank cell of row 5 holds a '#'" 797 97 000000
expect_status_bar

expect_escape_ends_viewer
[ -z "$(xdotool search --name '^Tavrune: ' 2>/dev/null)" ] ||
    check_failed "the window is still there"
[ -s "$E2E_WORK/program/data/config.txt" ] || check_failed "no configuration file written at exit"
finish
