#!/usr/bin/env bash
# The Linux program's session ends before Esc: on SIGTERM, on SIGHUP, and when its X server
# goes away under it (a crashed Xwayland, a dropped ssh -X session). Each time it exits with
# code 0 and config.txt holds exactly what Esc writes after the same keys
# (tests/e2e/session_end.sh). The server is ended last, as no later start could use it.
# Usage: session_end_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/session_end.sh
source "$(dirname "$0")/session_end.sh"
use_program "${1:?usage: session_end_test.sh PATH_TO_TAVRUNE}"

# expect_ended_and_saved WHAT: the run ended with code 0 and saved what Esc saved.
expect_ended_and_saved() {
    if ! wait_for_exit 10; then
        check_failed "$1: the viewer still runs"
        stop_viewer
        return
    fi
    [ "$EXIT_CODE" = 0 ] || check_failed "$1: exit code $EXIT_CODE, expected 0"
    expect_saved_as_esc "$1"
}

start_xvfb
prepare_program
session_end_by_esc

run_keys
kill -TERM "$VIEWER_PID"
expect_ended_and_saved "SIGTERM"

run_keys
kill -HUP "$VIEWER_PID"
expect_ended_and_saved "SIGHUP"

run_keys
kill "$XVFB_PID"
expect_ended_and_saved "the X server gone"
grep -q "X connection" "$E2E_WORK/viewer.log" &&
    check_failed "Xlib's own handler ran: $(cat "$E2E_WORK/viewer.log")"
finish
