#!/usr/bin/env bash
# The Linux program under Xvfb, driven like a user: the window and its client area,
# the first page and the status bar, the cursor row after Insert, the wheel, Page Down and
# back, and Esc ending the process (tests/e2e/window.sh).
# Usage: window_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/window.sh
source "$(dirname "$0")/window.sh"
use_program "${1:?usage: window_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
open_window "$window_log" 900 619
window_checks
finish
