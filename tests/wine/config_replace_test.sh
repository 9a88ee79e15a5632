#!/usr/bin/env bash
# The Windows program under Wine in Xvfb replaces its configuration file in one step
# (MoveFileExW): a later run's file takes the place of the earlier one whole, and where the
# file cannot be replaced (a folder holds its name) the exit code says so and no temporary
# file is left.
# Usage: config_replace_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
use_program "${1:?usage: config_replace_test.sh BUILD_WINDOWS_DIR}"

log="$E2E_WORK/logs/app.log"
mkdir -p "$(dirname "$log")"
for i in $(seq 1 3000); do echo "line $i of the log"; done >"$log"
config="$E2E_WORK/program/data/config.txt"

# run_to_escape WHAT [KEY...]: one run on the log that presses the keys, then Esc; sets
# EXIT_CODE.
run_to_escape() {
    local what=$1
    shift
    open_window "$log" 900 619
    point_at 450 300
    [ $# -eq 0 ] || press "$@"
    press Escape
    wait_for_exit 10 || check_failed "$what: Esc did not end the process within 10 s"
}

start_xvfb
prepare_program

run_to_escape "first run" Next
[ "$EXIT_CODE" = 0 ] || check_failed "first run: exit code $EXIT_CODE, expected 0"
expect_config_line_ends "$config"
first_page=$(file_line "$config" 6)
[ "$first_page" -gt 0 ] || check_failed "first run: page start $first_page"

run_to_escape "second run" Next Next
[ "$EXIT_CODE" = 0 ] || check_failed "second run: exit code $EXIT_CODE, expected 0"
expect_config_line_ends "$config"
second_page=$(file_line "$config" 6)
[ "$second_page" -gt "$first_page" ] ||
    check_failed "the second run's page $second_page did not replace $first_page"
expect_no_temporary "after two saves" "$config"

rm "$config"
mkdir "$config"
run_to_escape "folder as the configuration" Next
[ "$EXIT_CODE" = 1 ] || check_failed "a save over a folder: exit code $EXIT_CODE, expected 1"
[ -d "$config" ] || check_failed "the folder in the configuration's place was replaced"
expect_no_temporary "after a save over a folder" "$config"
finish
