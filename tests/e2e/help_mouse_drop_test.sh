#!/usr/bin/env bash
# The Linux program under Xvfb: F1 to the help text and back, holding F1, the left click, a
# right-button drag at the bottom edge and files dropped on the window (tests/e2e/
# help_mouse_drop.sh). Usage: help_mouse_drop_test.sh PATH_TO_TAVRUNE, with TAVRUNE_XDND_DROP
# naming the drag source (default: tavrune_xdnd_drop beside the program).
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/help_mouse_drop.sh
source "$(dirname "$0")/help_mouse_drop.sh"
viewer=${1:?usage: help_mouse_drop_test.sh PATH_TO_TAVRUNE}
use_program "$viewer"
export TAVRUNE_XDND_DROP=${TAVRUNE_XDND_DROP:-$(dirname "$viewer")/tavrune_xdnd_drop}
export ASAN_OPTIONS=detect_leaks=0

start_xvfb
prepare_program
open_window "$help_log" 900 619
help_mouse_drop_checks
finish
