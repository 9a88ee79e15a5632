#!/usr/bin/env bash
# The Linux program under Xvfb following a live log (tests/e2e/follow.sh), then the two ways
# logs rotate: renamed with a new file at the path, and copied then truncated in place.
# Usage: follow_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/follow.sh
source "$(dirname "$0")/follow.sh"
use_program "${1:?usage: follow_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
open_window "$follow_log" 900 619
follow_checks

mv "$follow_log" "$follow_log.1"
seq -f 'fresh %04g' 0 2 >"$follow_log"
sleep 0.6
expect_rows_match "renamed and re-created" fresh 0 2
[ "$(row_ink 3)" = 0 ] || check_failed "rows of the rotated log stay below the new file"

cp "$follow_log" "$follow_log.2"
: >"$follow_log"
echo "cut" >>"$follow_log"
sleep 0.6
expect_rows_match "copied and truncated" cut 0 0
[ "$(row_ink 1)" = 0 ] || check_failed "rows of the truncated content stay"

press F5
screenshot follow-off
append_lines late 0 0
sleep 0.6
screenshot not-following
[ "$(row_ink 1)" = 0 ] || check_failed "a line appended with follow off shows"
expect_escape_ends_viewer
finish
