#!/usr/bin/env bash
# The Windows program under Wine following a live log (tests/e2e/follow.sh); then another
# Windows program renames the shown log and deletes the renamed file, which the viewer's open
# file must not prevent, and the viewer shows the new file written at the old path.
# Usage: follow_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/follow.sh
source "$(dirname "$0")/../e2e/follow.sh"
use_program "${1:?usage: follow_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
open_window "$follow_log" 900 619
follow_checks

# file_ops OPERATION FILE...: runs the other program on Windows paths; prints its exit code.
file_ops() {
    local operation=$1 paths=() file
    shift
    for file in "$@"; do paths+=("$(windows_path "$file")"); done
    "$WINE" "$TAVRUNE_PROGRAM/tavrune_file_ops.exe" "$operation" "${paths[@]}" >/dev/null 2>&1
    echo $?
}

code=$(file_ops rename "$follow_log" "$folder/app.log.1")
[ "$code" = 0 ] || check_failed "another program could not rename the shown log (error $code)"
code=$(file_ops delete "$folder/app.log.1")
[ "$code" = 0 ] || check_failed "another program could not delete the renamed log (error $code)"

seq -f 'fresh %04g' 0 2 >"$follow_log"
sleep 0.6
expect_rows_match "a new file at the old path" fresh 0 2
[ "$(row_ink 3)" = 0 ] || check_failed "rows of the renamed log stay below the new file"
[ ! -e "$folder/app.log.1" ] || check_failed "the deleted log stays while the viewer holds it"
expect_escape_ends_viewer
finish
