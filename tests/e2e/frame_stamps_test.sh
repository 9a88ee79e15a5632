#!/usr/bin/env bash
# The Linux program's frame stamps, which the whole-program benchmarks read: with
# TAVRUNE_FRAME_STAMPS set, the first page and each Page Down add a "frame <ns>" line on stderr,
# each later than the one before; without it the program writes none.
# Usage: frame_stamps_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
use_program "${1:?usage: frame_stamps_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
stamps_log="$E2E_WORK/lines.log"
seq 1 400 | sed 's/^/line /' >"$stamps_log"

# The number of frame lines the running viewer wrote so far.
frame_count() {
    grep -c '^frame [0-9][0-9]*$' "$E2E_WORK/viewer.log"
}

export TAVRUNE_FRAME_STAMPS=1
open_window "$stamps_log" 900 619
sleep 0.5
shown=$(frame_count)
[ "$shown" -ge 1 ] || check_failed "no frame stamped for the first page"
press Next
sleep 0.3
[ "$(frame_count)" -gt "$shown" ] || check_failed "no frame stamped after Page Down"
awk '/^frame / { if ($2 <= last) later = 1; last = $2 } END { exit later }' \
    "$E2E_WORK/viewer.log" || check_failed "a frame stamp is not later than the one before"
expect_escape_ends_viewer

unset TAVRUNE_FRAME_STAMPS
open_window "$stamps_log" 900 619
press Next
sleep 0.3
[ "$(frame_count)" = 0 ] || check_failed "frames stamped without TAVRUNE_FRAME_STAMPS"
expect_escape_ends_viewer
finish
