#!/usr/bin/env bash
# The Linux program's session ends before Esc: on SIGTERM, on SIGHUP, and when its X server
# goes away under it (a crashed Xwayland, a dropped ssh -X session). Each time it exits with
# code 0 and config.txt holds exactly what Esc writes after the same keys; no temporary file
# is left. The server is ended last, as no later start could use it.
# Usage: session_end_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
use_program "${1:?usage: session_end_test.sh PATH_TO_TAVRUNE}"

log="$E2E_WORK/logs/app.log"
mkdir -p "$(dirname "$log")"
seq -f 'line %05g of the log' 1 5000 >"$log"
config="$E2E_WORK/program/data/config.txt"

# The same keys every run: three pages down, a column right and a search text.
run_keys() {
    rm -f "$config"
    open_window "$log" 900 619
    point_at 450 300
    press Next Next Next Right l o g
}

# expect_saved_as_esc WHAT: the run ended with code 0, saved what Esc saved, left no
# temporary file.
expect_saved_as_esc() {
    if ! wait_for_exit 10; then
        check_failed "$1: the viewer still runs"
        stop_viewer
        return
    fi
    [ "$EXIT_CODE" = 0 ] || check_failed "$1: exit code $EXIT_CODE, expected 0"
    if ! cmp -s "$config" "$E2E_WORK/by_esc.txt"; then
        check_failed "$1: config.txt differs from Esc's: $(tr '\r\n' '|/' <"$config" 2>&1)"
    fi
    expect_no_temporary "$1" "$config"
}

start_xvfb
prepare_program
run_keys
expect_escape_ends_viewer
cp "$config" "$E2E_WORK/by_esc.txt"
[ "$(file_line "$config" 11)" = log ] || check_failed "Esc saved no search text"

run_keys
kill -TERM "$VIEWER_PID"
expect_saved_as_esc "SIGTERM"

run_keys
kill -HUP "$VIEWER_PID"
expect_saved_as_esc "SIGHUP"

run_keys
kill "$XVFB_PID"
expect_saved_as_esc "the X server gone"
grep -q "X connection" "$E2E_WORK/viewer.log" &&
    check_failed "Xlib's own handler ran: $(cat "$E2E_WORK/viewer.log")"
finish
