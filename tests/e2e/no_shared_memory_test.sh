#!/usr/bin/env bash
# The Linux program on an X server without shared memory (as a remote display is): every frame
# goes through the connection, and the window checks of window_test.sh hold all the same
# (tests/e2e/window.sh), an expose after the window is mapped again included.
# Usage: no_shared_memory_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/window.sh
source "$(dirname "$0")/window.sh"
use_program "${1:?usage: no_shared_memory_test.sh PATH_TO_TAVRUNE}"

XVFB_OPTIONS=(-extension MIT-SHM)
start_xvfb
xdpyinfo -queryExtensions | grep -q 'MIT-SHM' && check_failed "the server still offers MIT-SHM"
prepare_program
open_window "$window_log" 900 619
xdotool windowunmap --sync "$WINDOW"
xdotool windowmap --sync "$WINDOW"
screenshot mapped-again
brighter_than "the first page shows again after the window is mapped again" 100 2 700 18 0.1
window_checks
finish
