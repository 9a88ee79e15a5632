#!/usr/bin/env bash
# The Windows program under Wine in Xvfb, driven like a user: the window and its client area,
# the first page and the status bar, the cursor row after Insert, the wheel, Page Down and
# back, and Esc ending the process (tests/e2e/window.sh).
# Usage: window_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/window.sh
source "$(dirname "$0")/../e2e/window.sh"
use_program "${1:?usage: window_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
open_window "$window_log" 900 619
window_checks
finish
