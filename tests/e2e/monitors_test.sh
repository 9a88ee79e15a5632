#!/usr/bin/env bash
# The Linux program on a desktop of two monitors side by side (RandR monitors on one Xvfb
# screen of 2560 x 1024), the left one primary: a first start centres the window on the primary
# monitor, and a saved maximised state fills that monitor, not both.
# Usage: monitors_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/window.sh
source "$(dirname "$0")/window.sh"
use_program "${1:?usage: monitors_test.sh PATH_TO_TAVRUNE}"
config="$E2E_WORK/program/data/config.txt"

XVFB_SCREEN=2560x1024x24
start_xvfb
if ! xrandr --setmonitor left 1280/338x1024/270+0+0 screen >/dev/null ||
    ! xrandr --setmonitor right 1280/338x1024/270+1280+0 none >/dev/null ||
    ! xrandr --output screen --primary; then
    echo "cannot make two monitors: $(xrandr --listmonitors 2>&1)" >&2
    exit 1
fi
prepare_program

open_window "$window_log" 900 619
[ $((CLIENT_X + CLIENT_W)) -le 1280 ] ||
    check_failed "the first window is at $CLIENT_X,$CLIENT_Y, not within the primary monitor"
# Centred on the primary monitor: as far from its left edge as from its right.
left_gap=$((CLIENT_X - STORED_FRAME_LEFT))
right_gap=$((1280 - CLIENT_X - CLIENT_W - STORED_FRAME_LEFT))
offset=$((left_gap - right_gap))
if [ "$offset" -lt -4 ] || [ "$offset" -gt 4 ]; then
    check_failed "not centred on the primary monitor: $left_gap px left, $right_gap px right"
fi
press Escape
wait_for_exit 5 || check_failed "Esc did not end the first run"

sed -i '5s/^0/1/' "$config"
open_window "$window_log" "$MAXIMIZED_CLIENT_W" "$MAXIMIZED_CLIENT_H"
[ "$CLIENT_X,$CLIENT_Y,$CLIENT_W,$CLIENT_H" = "3,22,$MAXIMIZED_CLIENT_W,$MAXIMIZED_CLIENT_H" ] ||
    check_failed "maximised: ${CLIENT_W}x$CLIENT_H at $CLIENT_X,$CLIENT_Y, not the primary monitor"
screenshot maximised-on-primary
expect_status_bar
expect_escape_ends_viewer
finish
