#!/usr/bin/env bash
# The Windows program under Wine in Xvfb: F1 to the help text and back, holding F1, the left
# click, a right-button drag at the bottom edge and files dropped on the window
# (tests/e2e/help_mouse_drop.sh). Usage: help_mouse_drop_test.sh BUILD_WINDOWS_DIR, with
# TAVRUNE_XDND_DROP naming the drag source (the Linux build's tavrune_xdnd_drop).
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/help_mouse_drop.sh
source "$(dirname "$0")/../e2e/help_mouse_drop.sh"
use_program "${1:?usage: help_mouse_drop_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
open_window "$help_log" 900 619
help_mouse_drop_checks
finish
